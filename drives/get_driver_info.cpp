#include "drives/get_driver_info.h"

#include "drives/drive_scan.h"
#include "drives/usb_report.h"

CGetDriverInfo *CGetDriverInfo::GetInstance()
{
    static CGetDriverInfo instance;
    return &instance;
}

CGetDriverInfo::~CGetDriverInfo() = default;

QList<DriveRecord> CGetDriverInfo::GetDriverList(bool refresh)
{
    QMutexLocker lock(&m_scanLock);
    if (refresh)
        m_driveList.clear();
    if (m_driveList.isEmpty()) {
        QList<UsbDiskFacts> usbOrSdDisks;
        m_driveList = drive_scan::scanVolumes(&usbOrSdDisks);
        if (!usbOrSdDisks.isEmpty())
            ReportUsbInventory(usbOrSdDisks);
    }
    return m_driveList;
}
