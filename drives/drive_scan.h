#pragma once

#include "drives/drive_record.h"

#include <QList>
#include <QString>

// One pass over the mounted volumes: which to list, on which disk, on which
// bus, and which is the system drive.
namespace drive_scan {

enum class BusClass { Local, UsbOrSd, LeftOut };

// SCSI, ATAPI, ATA, RAID, SAS and SATA are local; USB and SD are removable;
// every other value (and -1, a failed query) is left out.
BusClass classifyBusType(qint32 busType);

// The text up to and including its first ":", empty when there is none.
QString textUpToColon(const QString &text);

// Scans the volumes in the order the system lists them. Each volume is
// opened once and each disk once: N volumes on D disks take N + D opens.
// `usbOrSdDisks` gets each USB/SD disk once, in order of first appearance,
// with the size and model read while its bus type was asked.
QList<DriveRecord> scanVolumes(QList<UsbDiskFacts> *usbOrSdDisks);

// Asks the storage stack again, for a record that may be stale: whether its
// drive letter still lies on the recorded disk and that disk is still a USB
// drive or SD card. Nothing may be done to a disk without this check, since
// a stick swapped since the scan can give its number to another disk.
bool isStillOnRemovableDisk(const DriveRecord &record);

// The same question for a record of any listed drive, local disks included:
// whether its letter still lies on the recorded disk, and that disk is still
// on the kind of bus recorded (a local disk, or a USB drive or SD card).
bool isStillOnSameDisk(const DriveRecord &record);

} // namespace drive_scan
