#pragma once

#include "drives/drive_record.h"

#include <QList>
#include <QMutex>

// The process-wide drive inventory. The list is rebuilt by a scan when it is
// empty (first use, after a refresh, or after a scan that kept nothing).
//
// Scans never overlap: the scan and the copy run under one lock, so a second
// caller (a second splash's scan thread) waits until the running scan has
// ended and then scans again itself. Lists handed out are independent copies.
class CGetDriverInfo
{
public:
    static CGetDriverInfo *GetInstance();

    // With `refresh` the cache is cleared first. An empty cache is always
    // rescanned before the copy is made; a scan that finds USB or SD disks
    // sends the USB inventory report.
    QList<DriveRecord> GetDriverList(bool refresh);

    virtual ~CGetDriverInfo();

private:
    CGetDriverInfo() = default;
    CGetDriverInfo(const CGetDriverInfo &) = delete;
    CGetDriverInfo &operator=(const CGetDriverInfo &) = delete;

    QList<DriveRecord> m_driveList;
    QMutex m_scanLock;
};
