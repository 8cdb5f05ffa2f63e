#include "platform/volume_control.h"

#include "platform/bytes/device_buffers.h"
#include "platform/devices.h"

namespace platform {

namespace {

QByteArray physicalDrivePath(int diskNumber)
{
    return QByteArray("\\\\.\\PhysicalDrive") + QByteArray::number(diskNumber);
}

// "\\.\E:" for "E:" or "E:\"; empty for anything that is not a drive letter.
QByteArray volumePath(const QString &driveLetter)
{
    if (driveLetter.size() < 2 || driveLetter.at(1) != QLatin1Char(':') || driveLetter.at(0).unicode() > 0x7f
        || !driveLetter.at(0).isLetter())
        return {};
    return QByteArray("\\\\.\\") + driveLetter.left(2).toUpper().toLatin1();
}

bool openDisk(DeviceHandle &disk, int diskNumber)
{
    return diskNumber >= 0
        && disk.open(physicalDrivePath(diskNumber).constData(), device::kGenericRead,
                     device::kShareRead | device::kShareWrite, 0);
}

} // namespace

DiskAttribute diskReadOnlyAttribute(int diskNumber)
{
    DeviceHandle disk;
    if (!openDisk(disk, diskNumber))
        return DiskAttribute::Unknown;
    QByteArray answer(layout::kDiskAttributesSize, '\0');
    quint32 returned = 0;
    if (!disk.control(device::kIoctlDiskGetDiskAttributes, nullptr, 0, answer.data(), quint32(answer.size()),
                      &returned))
        return DiskAttribute::Unknown;
    switch (readOnlyFromDiskAttributes(answer, returned)) {
    case 1:
        return DiskAttribute::ReadOnly;
    case 0:
        return DiskAttribute::Writable;
    default:
        return DiskAttribute::Unknown;
    }
}

Medium mediumWritability(int diskNumber)
{
    DeviceHandle disk;
    if (!openDisk(disk, diskNumber))
        return Medium::Unknown;
    if (disk.control(device::kIoctlDiskIsWritable, nullptr, 0, nullptr, 0, nullptr))
        return Medium::Writable;
    return disk.lastError() == device::kErrorWriteProtect ? Medium::WriteProtected : Medium::Unknown;
}

Dismount dismountVolume(const QString &driveLetter)
{
    const QByteArray path = volumePath(driveLetter);
    DeviceHandle volume;
    if (path.isEmpty()
        || !volume.open(path.constData(), device::kGenericRead | device::kGenericWrite,
                        device::kShareRead | device::kShareWrite, 0))
        return Dismount::Failed;
    quint32 returned = 0;
    if (!volume.control(device::kFsctlLockVolume, nullptr, 0, nullptr, 0, &returned)) {
        const quint32 error = volume.lastError();
        return error == device::kErrorAccessDenied || error == device::kErrorSharingViolation ? Dismount::InUse
                                                                                              : Dismount::Failed;
    }
    // Locked: nobody else has the volume open, so the dismount loses no data.
    const bool dismounted = volume.control(device::kFsctlDismountVolume, nullptr, 0, nullptr, 0, &returned);
    return dismounted ? Dismount::Done : Dismount::Failed;
}

} // namespace platform
