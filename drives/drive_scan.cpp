#include "drives/drive_scan.h"

#include "drives/disk_device.h"
#include "platform/devices.h"

#include <QDebug>
#include <QDir>
#include <QHash>

namespace drive_scan {

BusClass classifyBusType(qint32 busType)
{
    switch (busType) {
    case 1:  // SCSI
    case 2:  // ATAPI
    case 3:  // ATA
    case 8:  // RAID
    case 10: // SAS
    case 11: // SATA
        return BusClass::Local;
    case 7:  // USB
    case 12: // SD
        return BusClass::UsbOrSd;
    default:
        return BusClass::LeftOut;
    }
}

QString textUpToColon(const QString &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : text.left(colon + 1);
}

QList<DriveRecord> scanVolumes(QList<UsbDiskFacts> *usbOrSdDisks)
{
    const QString systemDrive = textUpToColon(platform::systemDirectory());
    const CDiskDevice device;
    // Partitions of one disk share its bus type: ask each disk once.
    QHash<qint32, qint32> busTypeOfDisk;
    QList<DriveRecord> records;

    const QList<platform::MountedVolume> volumes = platform::mountedVolumes();
    for (const platform::MountedVolume &volume : volumes) {
        const QString nativeRoot = QDir::toNativeSeparators(volume.rootPath);
        DriveRecord record;
        record.driveLetter = textUpToColon(nativeRoot);
        record.volumeName = volume.name;
        record.isSystemDrive = !systemDrive.isEmpty() && record.driveLetter == systemDrive;
        qDebug().noquote() << nativeRoot;

        const char letter = record.driveLetter.isEmpty() ? '\0' : record.driveLetter.toLatin1().at(0);
        record.diskNumber = device.GetDiskNumber(letter);
        qint32 busType = -1;
        if (record.diskNumber >= 0) {
            auto known = busTypeOfDisk.constFind(record.diskNumber);
            if (known == busTypeOfDisk.constEnd()) {
                UsbDiskFacts facts;
                facts.diskNumber = record.diskNumber;
                // A USB/SD disk's size and model come through the same open.
                known = busTypeOfDisk.insert(record.diskNumber,
                                             device.GetBusTypeOfDisk(record.diskNumber, &facts.size, &facts.model));
                if (usbOrSdDisks && classifyBusType(known.value()) == BusClass::UsbOrSd)
                    usbOrSdDisks->append(facts);
            }
            busType = known.value();
        }

        switch (classifyBusType(busType)) {
        case BusClass::Local:
            record.isLocalDisk = true;
            records.append(record);
            break;
        case BusClass::UsbOrSd:
            record.isLocalDisk = false;
            records.append(record);
            break;
        case BusClass::LeftOut:
            break;
        }
    }
    return records;
}

namespace {

// The bus class of the disk under the record's letter, when that is still
// the recorded disk; LeftOut otherwise.
BusClass busClassIfStillOnDisk(const DriveRecord &record)
{
    const QString letter = record.driveLetter;
    if (record.diskNumber < 0 || letter.size() != 2 || letter.at(1) != QLatin1Char(':') || letter.at(0).unicode() > 0x7f)
        return BusClass::LeftOut;
    const CDiskDevice device;
    if (device.GetDiskNumber(letter.toLatin1().at(0)) != record.diskNumber)
        return BusClass::LeftOut;
    return classifyBusType(device.GetBusTypeOfDisk(record.diskNumber));
}

} // namespace

bool isStillOnRemovableDisk(const DriveRecord &record)
{
    return busClassIfStillOnDisk(record) == BusClass::UsbOrSd;
}

bool isStillOnSameDisk(const DriveRecord &record)
{
    const BusClass recorded = record.isLocalDisk ? BusClass::Local : BusClass::UsbOrSd;
    return busClassIfStillOnDisk(record) == recorded;
}

} // namespace drive_scan
