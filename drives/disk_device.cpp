#include "drives/disk_device.h"

#include "drives/drive_scan.h"
#include "platform/bytes/device_buffers.h"
#include "platform/devices.h"

#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

const quint32 kExtentsBufferSize = 800;    // the header and up to 33 extents
const quint32 kBusTypeBufferSize = 551;
const quint32 kDescriptorBufferSize = 65536;
const quint32 kReadWrite = platform::device::kGenericRead | platform::device::kGenericWrite;
const quint32 kShareReadWrite = platform::device::kShareRead | platform::device::kShareWrite;

bool openVolume(platform::DeviceHandle &handle, char driveLetter)
{
    char path[20] = {};
    std::memcpy(path, "\\\\.\\c:", 6);
    path[4] = driveLetter;
    return handle.open(path, kReadWrite, kShareReadWrite, 0);
}

bool openPhysicalDisk(platform::DeviceHandle &handle, qint32 diskNumber)
{
    char path[50] = {};
    std::snprintf(path, sizeof path, "\\\\.\\PhysicalDrive%u", unsigned(diskNumber));
    return handle.open(path, kReadWrite, kShareReadWrite, platform::device::kAttributeNormal);
}

// A zeroed buffer whose descriptor Size field announces its own size.
std::unique_ptr<char[]> descriptorBuffer(quint32 size)
{
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
    if (buffer) {
        std::memset(buffer.get(), 0, size);
        qToLittleEndian<quint32>(size, buffer.get() + platform::layout::kDescriptorSizeOffset);
    }
    return buffer;
}

bool queryDescriptor(const platform::DeviceHandle &disk, char *buffer, quint32 *bytesReturned)
{
    const QByteArray query = platform::storageDevicePropertyQuery();
    const quint32 outputSize = qFromLittleEndian<quint32>(buffer + platform::layout::kDescriptorSizeOffset);
    return disk.control(platform::device::kIoctlStorageQueryProperty, query.constData(), quint32(query.size()),
                        buffer, outputSize, bytesReturned);
}

// Geometry, then the full descriptor; any failure leaves both outputs alone.
void readSizeAndModel(const platform::DeviceHandle &disk, qint64 &size, QByteArray &model)
{
    char geometry[platform::layout::kGeometrySize] = {};
    quint32 returned = 0;
    if (!disk.control(platform::device::kIoctlDiskGetDriveGeometry, nullptr, 0, geometry, sizeof geometry, &returned))
        return;
    std::unique_ptr<char[]> buffer = descriptorBuffer(kDescriptorBufferSize);
    if (!buffer)
        return;
    if (!queryDescriptor(disk, buffer.get(), &returned))
        return;
    model = platform::modelTextFromDescriptor(QByteArray::fromRawData(buffer.get(), int(kDescriptorBufferSize)),
                                              returned);
    size = qint64(platform::sizeFromGeometry(QByteArray::fromRawData(geometry, int(sizeof geometry))));
}

} // namespace

qint32 CDiskDevice::GetDiskNumber(char driveLetter) const
{
    platform::DeviceHandle volume;
    if (!openVolume(volume, driveLetter))
        return -1;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kExtentsBufferSize]);
    if (!buffer)
        return -1;
    quint32 returned = 0;
    if (!volume.control(platform::device::kIoctlVolumeGetDiskExtents, nullptr, 0, buffer.get(), kExtentsBufferSize,
                        &returned))
        return -1;
    return platform::diskNumberFromExtents(QByteArray::fromRawData(buffer.get(), int(kExtentsBufferSize)), returned);
}

qint32 CDiskDevice::GetBusTypeOfDisk(qint32 diskNumber, qint64 *size, QByteArray *model) const
{
    platform::DeviceHandle disk;
    if (!openPhysicalDisk(disk, diskNumber))
        return -1;
    std::unique_ptr<char[]> buffer = descriptorBuffer(kBusTypeBufferSize);
    if (!buffer)
        return -1;
    quint32 returned = 0;
    if (!queryDescriptor(disk, buffer.get(), &returned))
        return -1;
    const qint32 busType =
        platform::busTypeFromDescriptor(QByteArray::fromRawData(buffer.get(), int(kBusTypeBufferSize)), returned);
    if (size && model && drive_scan::classifyBusType(busType) == drive_scan::BusClass::UsbOrSd)
        readSizeAndModel(disk, *size, *model);
    return busType;
}

qint32 CDiskDevice::GetBusType(char driveLetter) const
{
    const qint32 diskNumber = GetDiskNumber(driveLetter);
    return diskNumber < 0 ? -1 : GetBusTypeOfDisk(diskNumber);
}

void CDiskDevice::GetDiskSizeAndModel(qint32 diskNumber, qint64 &size, QByteArray &model) const
{
    platform::DeviceHandle disk;
    if (openPhysicalDisk(disk, diskNumber))
        readSizeAndModel(disk, size, model);
}

