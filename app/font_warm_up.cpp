#include "app/font_warm_up.h"

#include <QFontMetrics>

FontWarmUp::FontWarmUp(const QFont &font)
    // With both policies, a failure to start a thread defers the work to
    // wait() rather than throwing out of start-up.
    : m_worker(std::async(std::launch::async | std::launch::deferred, [font] { QFontMetrics(font).height(); }))
{
}

void FontWarmUp::wait()
{
    if (m_worker.valid())
        m_worker.get();
}
