#include "drives/init_disk_info_thd.h"

#include "drives/get_driver_info.h"

CInitDiskInfoThd::CInitDiskInfoThd(QObject *parent)
    : QThread(parent)
{
}

CInitDiskInfoThd::~CInitDiskInfoThd() = default;

void CInitDiskInfoThd::run()
{
    CGetDriverInfo::GetInstance()->GetDriverList(true);
}
