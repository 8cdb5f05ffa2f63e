#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace platform {

// One mounted volume as the system lists it.
struct MountedVolume
{
    QString rootPath; // "E:/" or "E:\"; callers make it native
    QString name;     // the label, may be empty
};

// The mounted volumes in the order the system lists them.
QList<MountedVolume> mountedVolumes();

// The Windows system directory ("C:\Windows\system32"), read into a zeroed
// buffer of kSystemDirectoryChars characters; empty when the call fails.
constexpr int kSystemDirectoryChars = 260;
QString systemDirectory();

namespace device {
// Open modes and request codes with their Windows values.
constexpr quint32 kGenericRead = 0x80000000u;
constexpr quint32 kGenericWrite = 0x40000000u;
constexpr quint32 kShareRead = 0x1;
constexpr quint32 kShareWrite = 0x2;
constexpr quint32 kAttributeNormal = 0x80;

constexpr quint32 kIoctlVolumeGetDiskExtents = 0x00560000;
constexpr quint32 kIoctlStorageQueryProperty = 0x002D1400;
constexpr quint32 kIoctlDiskGetDriveGeometry = 0x00070000;
constexpr quint32 kIoctlDiskGetDiskAttributes = 0x000700F0;
constexpr quint32 kIoctlDiskIsWritable = 0x00070024;
constexpr quint32 kFsctlLockVolume = 0x00090018;
constexpr quint32 kFsctlDismountVolume = 0x00090020;

// System error codes a caller tells apart.
constexpr quint32 kErrorAccessDenied = 5;
constexpr quint32 kErrorWriteProtect = 19;
constexpr quint32 kErrorSharingViolation = 32;
} // namespace device

// One open device ("\\.\E:", "\\.\PhysicalDrive2"); closed when the object
// goes, so no path can leak it.
class DeviceHandle
{
public:
    DeviceHandle() = default;
    ~DeviceHandle();
    DeviceHandle(const DeviceHandle &) = delete;
    DeviceHandle &operator=(const DeviceHandle &) = delete;

    // Opens an existing device (CreateFileA with OPEN_EXISTING, no security
    // attributes, no template). `path` is 8-bit text up to its first NUL.
    bool open(const char *path, quint32 access, quint32 share, quint32 flags);
    bool isOpen() const { return m_handle != nullptr; }
    void close();

    // One device control request (DeviceIoControl). The output buffer is
    // written up to `outputSize` bytes; `bytesReturned` gets how many were.
    bool control(quint32 code, const void *input, quint32 inputSize, void *output, quint32 outputSize,
                 quint32 *bytesReturned) const;

    // The system error code of the last failed open or request, 0 after a
    // success.
    quint32 lastError() const { return m_lastError; }

private:
    void *m_handle = nullptr;
    mutable quint32 m_lastError = 0;
};

} // namespace platform
