#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One listed volume of the drive inventory. A plain value.
struct DriveRecord
{
    QString driveLetter;  // native root cut after its first ":" ("E:"); empty without ":"
    QString volumeName;   // the label, may be empty
    QString spareText;    // always empty; copied with the record
    qint32 diskNumber = -1;
    bool isLocalDisk = false;
    bool isSystemDrive = false;

    bool operator==(const DriveRecord &other) const
    {
        return driveLetter == other.driveLetter && volumeName == other.volumeName && spareText == other.spareText &&
               diskNumber == other.diskNumber && isLocalDisk == other.isLocalDisk &&
               isSystemDrive == other.isSystemDrive;
    }
    bool operator!=(const DriveRecord &other) const { return !(*this == other); }
};

// What the USB inventory report says about one USB/SD disk. A plain value.
struct UsbDiskFacts
{
    qint32 diskNumber = -1;
    qint64 size = 0;   // bytes, 0 when unknown
    QByteArray model;  // local 8-bit text, empty when unknown
};
