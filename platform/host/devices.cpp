#include "platform/devices.h"

#include "device_trace.h"
#include "machine/machine.h"
#include "platform/admin.h"
#include "platform/bytes/device_buffers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <QThread>
#include <QtEndian>

#include <climits>
#include <cstring>

// The storage stack of the simulated machine: volumes, disks and their
// answers come from machine.json; "faults" in it makes chosen steps fail.
Q_LOGGING_CATEGORY(lcDevices, "orvane.devices", QtInfoMsg)

namespace host {

namespace {

QMutex traceMutex;
DeviceTrace trace;
bool traceRecording = false;

void traceOpen(const QByteArray &path, quint32 access, quint32 share, quint32 flags)
{
    QMutexLocker lock(&traceMutex);
    if (!traceRecording)
        return;
    ++trace.opens[path];
    trace.openOrder.append({path, access, share, flags});
}

void traceHandleCount(int change)
{
    QMutexLocker lock(&traceMutex);
    trace.openNow += change;
    trace.mostOpenAtOnce = qMax(trace.mostOpenAtOnce, trace.openNow);
}

} // namespace

int DeviceTrace::totalOpens() const
{
    int total = 0;
    for (const int count : opens)
        total += count;
    return total;
}

DeviceTrace deviceTrace()
{
    QMutexLocker lock(&traceMutex);
    return trace;
}

namespace {

void clearTrace(bool record)
{
    QMutexLocker lock(&traceMutex);
    const int stillOpen = trace.openNow;
    trace = DeviceTrace();
    trace.openNow = stillOpen;
    traceRecording = record;
}

} // namespace

void resetDeviceTrace()
{
    clearTrace(true);
}

void stopDeviceTrace()
{
    clearTrace(false);
}

} // namespace host

namespace platform {

namespace {

const int kMaxDeviceDelayMs = 1000;

// What an open handle refers to, with the profile as it was at the open.
struct SimulatedDevice
{
    QByteArray path;
    QJsonObject profile;
    QJsonObject faults;
    QJsonObject volume; // set for a volume handle
    QJsonObject disk;   // set for a physical disk handle
    bool locked = false; // FSCTL_LOCK_VOLUME succeeded; ends with the handle
};

QJsonObject faultsOf(const QJsonObject &profile)
{
    return profile.value(QStringLiteral("faults")).toObject();
}

bool listHoldsDrive(const QJsonArray &list, const QString &drive)
{
    for (const QJsonValue &value : list) {
        if (!drive.isEmpty() && host::Machine::driveOf(value.toString()) == drive)
            return true;
    }
    return false;
}

bool listHoldsNumber(const QJsonArray &list, qint64 number)
{
    for (const QJsonValue &value : list) {
        qint64 listed = 0;
        if (host::Machine::integerIn(value, LLONG_MIN, LLONG_MAX, &listed) && listed == number)
            return true;
    }
    return false;
}

const char kDevicePrefix[] = "\\\\.\\";
const char kPhysicalDrive[] = "physicaldrive";

// "\\.\E:" gives "E:"; anything else gives an empty text.
QString volumeDriveOfPath(const QByteArray &path)
{
    if (!path.startsWith(kDevicePrefix) || path.size() != 6 || path.at(5) != ':')
        return {};
    return host::Machine::driveOf(QString::fromLatin1(path.mid(4)));
}

// "\\.\PhysicalDrive2" gives 2; anything else gives -1.
qint64 diskNumberOfPath(const QByteArray &path)
{
    const QByteArray name = path.mid(4).toLower();
    if (!path.startsWith(kDevicePrefix) || !name.startsWith(kPhysicalDrive))
        return -1;
    const QByteArray digits = name.mid(int(sizeof(kPhysicalDrive)) - 1);
    if (digits.isEmpty() || digits.size() > 10)
        return -1;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
    }
    const qint64 number = digits.toLongLong();
    return number <= 0xFFFFFFFFLL ? number : -1;
}

bool isRemovableBus(int bus)
{
    return bus == 7 || bus == 12;
}

QByteArray diskExtents(const QJsonObject &volume, const QJsonObject &disk)
{
    // The profile is hand-written: keep the count to what a buffer can hold.
    const int count = qBound(0, volume.value(QStringLiteral("extentCount")).toInt(1), 1000);
    QByteArray answer(layout::kExtentsHeaderSize + count * layout::kExtentSize, '\0');
    qToLittleEndian<quint32>(quint32(count), answer.data());
    const auto field = [&](const char *key, qint64 fallback) {
        qint64 number = fallback;
        host::Machine::integerIn(disk.value(QLatin1String(key)), 0, LLONG_MAX, &number);
        return number;
    };
    qint64 length = 0;
    if (__builtin_mul_overflow(field("bytesPerSector", 512), field("sectorsPerTrack", 63), &length)
        || __builtin_mul_overflow(length, field("tracksPerCylinder", 255), &length)
        || __builtin_mul_overflow(length, field("cylinders", 0), &length))
        length = 0; // no such disk: the entry was checked, the defaults were not
    length /= qMax(count, 1);
    for (int i = 0; i < count; ++i) {
        char *extent = answer.data() + layout::kExtentsHeaderSize + i * layout::kExtentSize;
        qToLittleEndian<quint32>(quint32(host::Machine::diskNumberOf(volume)), extent + layout::kExtentDiskNumberOffset);
        qToLittleEndian<qint64>(1048576 + i * length, extent + layout::kExtentStartingOffset);
        qToLittleEndian<qint64>(length, extent + layout::kExtentLengthOffset);
    }
    return answer;
}

// A STORAGE_DEVICE_DESCRIPTOR: the fixed part, then vendor, product,
// revision and serial number as NUL-terminated strings. An empty string
// gets offset 0, as devices without that field report it.
// Writes a little-endian 32-bit field through QByteArray's own interface;
// GCC 12 wrongly sees a zero-sized region behind data() of a fresh array.
void putField32(QByteArray &buffer, int offset, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    buffer.replace(offset, 4, reinterpret_cast<const char *>(&little), 4);
}

QByteArray storageDescriptor(const QJsonObject &disk)
{
    QByteArray answer(layout::kDescriptorFixedSize, '\0');
    const int bus = disk.value(QStringLiteral("bus")).toInt();
    answer[layout::kDescriptorRemovableOffset] = isRemovableBus(bus) ? 1 : 0;
    putField32(answer, 0, quint32(layout::kDescriptorFixedSize)); // Version
    putField32(answer, layout::kDescriptorBusTypeOffset, quint32(bus));

    const struct
    {
        const char *key;
        int field;
    } strings[] = {{"vendor", layout::kDescriptorVendorIdOffset},
                   {"product", layout::kDescriptorProductIdOffset},
                   {"revision", layout::kDescriptorRevisionOffset},
                   {"serial", layout::kDescriptorSerialNumberOffset}};
    for (const auto &string : strings) {
        const QByteArray text = disk.value(QLatin1String(string.key)).toString().toLocal8Bit();
        if (text.isEmpty())
            continue;
        qToLittleEndian<quint32>(quint32(answer.size()), answer.data() + string.field);
        answer.append(text).append('\0');
    }
    qToLittleEndian<quint32>(quint32(answer.size()), answer.data() + layout::kDescriptorSizeOffset);
    return answer;
}

// "faults": {"descriptor": {"<disk>": {"vendorOffset": n, ...}}} rewrites
// the offsets; "bytesReturned" shortens the answer.
void applyDescriptorOddities(const QJsonObject &oddities, QByteArray *descriptor, quint32 *bytesReturned)
{
    const struct
    {
        const char *key;
        int field;
    } offsets[] = {{"vendorOffset", layout::kDescriptorVendorIdOffset},
                   {"productOffset", layout::kDescriptorProductIdOffset},
                   {"revisionOffset", layout::kDescriptorRevisionOffset}};
    for (const auto &offset : offsets) {
        const QJsonValue value = oddities.value(QLatin1String(offset.key));
        qint64 number = 0;
        if (host::Machine::integerIn(value, 0, UINT_MAX, &number))
            qToLittleEndian<quint32>(quint32(number), descriptor->data() + offset.field);
    }
    const QJsonValue returned = oddities.value(QStringLiteral("bytesReturned"));
    if (returned.isDouble())
        *bytesReturned = qMin(*bytesReturned, quint32(qBound(0.0, returned.toDouble(), double(UINT_MAX))));
}

QByteArray driveGeometry(const QJsonObject &disk)
{
    QByteArray answer(layout::kGeometrySize, '\0');
    const bool removable = isRemovableBus(disk.value(QStringLiteral("bus")).toInt());
    qToLittleEndian<qint64>(qint64(disk.value(QStringLiteral("cylinders")).toDouble()),
                            answer.data() + layout::kGeometryCylindersOffset);
    qToLittleEndian<quint32>(removable ? 11 : 12, answer.data() + layout::kGeometryMediaTypeOffset);
    qToLittleEndian<quint32>(quint32(disk.value(QStringLiteral("tracksPerCylinder")).toDouble()),
                             answer.data() + layout::kGeometryTracksOffset);
    qToLittleEndian<quint32>(quint32(disk.value(QStringLiteral("sectorsPerTrack")).toDouble()),
                             answer.data() + layout::kGeometrySectorsOffset);
    qToLittleEndian<quint32>(quint32(disk.value(QStringLiteral("bytesPerSector")).toDouble()),
                             answer.data() + layout::kGeometryBytesPerSectorOffset);
    return answer;
}

// Copies an answer into the caller's buffer the way the storage stack does.
// `partialAllowed`: a short buffer gets the beginning (descriptors) instead
// of failing (extents, geometry).
bool deliver(const QByteArray &answer, quint32 bytesAvailable, bool partialAllowed, int smallest, void *output,
             quint32 outputSize, quint32 *bytesReturned)
{
    if (!output || outputSize < quint32(smallest))
        return false;
    if (!partialAllowed && outputSize < quint32(answer.size()))
        return false;
    const quint32 count = qMin(qMin(bytesAvailable, quint32(answer.size())), outputSize);
    std::memcpy(output, answer.constData(), count);
    if (bytesReturned)
        *bytesReturned = count;
    return true;
}

// FSCTL_LOCK_VOLUME and FSCTL_DISMOUNT_VOLUME. A lock is refused as
// Windows refuses it while files are open on the volume, which
// "faults": {"volumeLockFails": ["E:"]} plays. A dismount makes the volume
// mount afresh at its next use, taking its disk's state as it is then.
bool volumeLockRequest(SimulatedDevice &device, quint32 code, quint32 *error)
{
    const QString drive = host::Machine::driveOf(device.volume.value(QStringLiteral("root")).toString());
    if (code == device::kFsctlLockVolume) {
        if (listHoldsDrive(device.faults.value(QStringLiteral("volumeLockFails")).toArray(), drive)) {
            *error = device::kErrorAccessDenied;
            return false;
        }
        device.locked = true;
        return true;
    }
    if (!host::Machine::remount(drive)) {
        *error = device::kErrorAccessDenied;
        return false;
    }
    return true;
}

bool volumeRequest(SimulatedDevice &device, quint32 code, void *output, quint32 outputSize,
                   quint32 *bytesReturned, quint32 *error)
{
    if (code == device::kFsctlLockVolume || code == device::kFsctlDismountVolume) {
        if (bytesReturned)
            *bytesReturned = 0;
        return volumeLockRequest(device, code, error);
    }
    if (code != device::kIoctlVolumeGetDiskExtents)
        return false;
    const QString drive = host::Machine::driveOf(device.volume.value(QStringLiteral("root")).toString());
    if (listHoldsDrive(device.faults.value(QStringLiteral("extentsFails")).toArray(), drive))
        return false;
    // A volume on no disk (an optical drive, a network share) has no extents.
    const qint64 diskNumber = host::Machine::diskNumberOf(device.volume);
    if (diskNumber < 0)
        return false;
    const QJsonObject disk = host::Machine::diskEntry(device.profile, diskNumber);
    const QByteArray answer = diskExtents(device.volume, disk);
    return deliver(answer, quint32(answer.size()), false, layout::kExtentsHeaderSize, output, outputSize,
                   bytesReturned);
}

// GET_DISK_ATTRIBUTES: Version (the structure's size), Reserved1, and the
// Attributes, whose bit 0x2 is the read-only attribute diskpart changes.
QByteArray diskAttributes(const QJsonObject &disk)
{
    QByteArray answer(layout::kDiskAttributesSize, '\0');
    putField32(answer, 0, quint32(layout::kDiskAttributesSize));
    const quint64 attributes = disk.value(QStringLiteral("readOnly")).toBool(false) ? layout::kDiskAttributeReadOnly : 0;
    const quint64 little = qToLittleEndian(attributes);
    answer.replace(layout::kDiskAttributesAttributesOffset, 8, reinterpret_cast<const char *>(&little), 8);
    return answer;
}

bool diskRequest(const SimulatedDevice &device, quint32 code, const void *input, quint32 inputSize, void *output,
                 quint32 outputSize, quint32 *bytesReturned, quint32 *error)
{
    const qint64 number = qint64(device.disk.value(QStringLiteral("number")).toDouble());
    const QString key = QString::number(number);
    if (code == device::kIoctlDiskGetDiskAttributes) {
        // Asked afresh: diskpart may have changed the attribute since the open.
        const QJsonObject disk = host::Machine::diskEntry(host::Machine::profile(), number);
        if (disk.isEmpty())
            return false;
        const QByteArray answer = diskAttributes(disk);
        return deliver(answer, quint32(answer.size()), false, layout::kDiskAttributesSize, output, outputSize,
                       bytesReturned);
    }
    if (code == device::kIoctlDiskIsWritable) {
        // The medium itself: its lock switch, whatever the attribute.
        const QJsonObject disk = host::Machine::diskEntry(host::Machine::profile(), number);
        if (disk.value(QStringLiteral("writeProtectSwitch")).toBool(false)) {
            *error = device::kErrorWriteProtect;
            return false;
        }
        if (bytesReturned)
            *bytesReturned = 0;
        return !disk.isEmpty();
    }
    if (code == device::kIoctlDiskGetDriveGeometry) {
        if (listHoldsNumber(device.faults.value(QStringLiteral("geometryFails")).toArray(), number))
            return false;
        return deliver(driveGeometry(device.disk), layout::kGeometrySize, false, layout::kGeometrySize, output,
                       outputSize, bytesReturned);
    }
    if (code == device::kIoctlStorageQueryProperty) {
        if (!input || inputSize < quint32(layout::kPropertyQuerySize) ||
            QByteArray(static_cast<const char *>(input), 8) != storageDevicePropertyQuery().left(8))
            return false;
        if (listHoldsNumber(device.faults.value(QStringLiteral("propertyQueryFails")).toArray(), number))
            return false;
        QByteArray answer = storageDescriptor(device.disk);
        quint32 available = quint32(answer.size());
        applyDescriptorOddities(device.faults.value(QStringLiteral("descriptor")).toObject().value(key).toObject(),
                                &answer, &available);
        return deliver(answer, available, true, layout::kDescriptorHeaderSize, output, outputSize, bytesReturned);
    }
    return false;
}

} // namespace

QList<MountedVolume> mountedVolumes()
{
    {
        QMutexLocker lock(&host::traceMutex);
        ++host::trace.volumeListCalls;
    }
    QList<MountedVolume> list;
    for (const QJsonObject &volume : host::Machine::volumeEntries(host::Machine::profile())) {
        list.append({volume.value(QStringLiteral("root")).toString(), volume.value(QStringLiteral("label")).toString()});
    }
    return list;
}

QString systemDirectory()
{
    {
        QMutexLocker lock(&host::traceMutex);
        ++host::trace.systemDirectoryCalls;
    }
    const QJsonObject profile = host::Machine::profile();
    if (faultsOf(profile).value(QStringLiteral("systemDirectoryFails")).toBool(false))
        return {};
    const QString directory = profile.value(QStringLiteral("systemDirectory")).toString();
    // Too long for the buffer: the call fails and leaves it untouched.
    if (directory.size() >= kSystemDirectoryChars)
        return {};
    return directory.left(directory.indexOf(QChar(0)));
}

DeviceHandle::~DeviceHandle()
{
    close();
}

bool DeviceHandle::open(const char *path, quint32 access, quint32 share, quint32 flags)
{
    close();
    const QByteArray devicePath(path ? path : "");
    host::traceOpen(devicePath, access, share, flags);
    m_lastError = 2; // ERROR_FILE_NOT_FOUND, unless found below

    const QJsonObject profile = host::Machine::profile();
    const QJsonObject faults = faultsOf(profile);
    // Raw device access needs administrator rights for writing.
    if ((access & device::kGenericWrite) && !isUserAdministrator()) {
        qCDebug(lcDevices) << "open" << devicePath << "failed: access denied";
        m_lastError = device::kErrorAccessDenied;
        return false;
    }

    SimulatedDevice simulated{devicePath, profile, faults, {}, {}, false};
    const QString drive = volumeDriveOfPath(devicePath);
    const qint64 diskNumber = diskNumberOfPath(devicePath);
    if (!drive.isEmpty()) {
        if (listHoldsDrive(faults.value(QStringLiteral("volumeOpenFails")).toArray(), drive))
            return false;
        simulated.volume = host::Machine::volumeEntry(profile, drive);
        if (simulated.volume.isEmpty())
            return false;
    } else if (diskNumber >= 0) {
        if (listHoldsNumber(faults.value(QStringLiteral("diskOpenFails")).toArray(), diskNumber))
            return false;
        simulated.disk = host::Machine::diskEntry(profile, diskNumber);
        if (simulated.disk.isEmpty())
            return false;
    } else {
        qCDebug(lcDevices) << "open" << devicePath << "failed: no such device";
        return false;
    }
    m_handle = new SimulatedDevice(simulated);
    m_lastError = 0;
    host::traceHandleCount(+1);
    return true;
}

void DeviceHandle::close()
{
    if (!m_handle)
        return;
    delete static_cast<SimulatedDevice *>(m_handle);
    m_handle = nullptr;
    host::traceHandleCount(-1);
}

bool DeviceHandle::control(quint32 code, const void *input, quint32 inputSize, void *output, quint32 outputSize,
                           quint32 *bytesReturned) const
{
    if (!m_handle) {
        m_lastError = 6; // ERROR_INVALID_HANDLE
        return false;
    }
    SimulatedDevice &device = *static_cast<SimulatedDevice *>(m_handle);
    {
        QMutexLocker lock(&host::traceMutex);
        if (host::traceRecording) {
            ++host::trace.requests[qMakePair(device.path, code)];
            host::trace.outputSizes[code].append(outputSize);
        }
    }
    // Slow devices answer while their handle stays open.
    const int delay = qBound(0, device.faults.value(QStringLiteral("deviceDelayMs")).toInt(0), kMaxDeviceDelayMs);
    if (delay > 0)
        QThread::msleep(ulong(delay));
    quint32 error = 1; // ERROR_INVALID_FUNCTION unless the request says otherwise
    const bool ok = device.volume.isEmpty()
                        ? diskRequest(device, code, input, inputSize, output, outputSize, bytesReturned, &error)
                        : volumeRequest(device, code, output, outputSize, bytesReturned, &error);
    m_lastError = ok ? 0 : error;
    if (!ok)
        qCDebug(lcDevices) << "request" << Qt::hex << code << "on" << device.path << "failed";
    return ok;
}

} // namespace platform
