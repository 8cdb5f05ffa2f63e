#include "tools/update_state_thd.h"

#include <utility>

CUpdateStateThd::CUpdateStateThd(Work work)
    : QThread(nullptr)
    , m_work(std::move(work))
{
    qRegisterMetaType<update_watch::Reading>();
    connect(this, SIGNAL(finished()), this, SLOT(deleteLater()));
}

void CUpdateStateThd::run()
{
    if (m_work)
        emit sigRead(m_work());
}
