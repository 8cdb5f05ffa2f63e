#pragma once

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
