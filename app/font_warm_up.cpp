#include "app/font_warm_up.h"

#include <QFontDatabase>
#include <QFontMetrics>

FontWarmUp::FontWarmUp(const QFont &font)
    : m_worker([font] {
        QFontDatabase().families();
        QFontMetrics(font).height();
    })
{
}

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::wait()
{
    if (m_worker.joinable())
        m_worker.join();
}
