#include "tools/update_state_thd.h"

#include "tools/update_switch_job.h"

CUpdateStateThd::CUpdateStateThd()
    : QThread(nullptr)
{
    connect(this, SIGNAL(finished()), this, SLOT(deleteLater()));
}

void CUpdateStateThd::run()
{
    emit sigChecked(update_switch::isUpdateServiceRunning());
}
