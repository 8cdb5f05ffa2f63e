#include "platform/devices.h"

#include <QLoggingCategory>
#include <QStorageInfo>

#include <windows.h>

Q_LOGGING_CATEGORY(lcDevices, "orvane.devices", QtInfoMsg)

namespace platform {

namespace {

QString lastErrorText(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString message = length ? QString::fromWCharArray(text, int(length)).trimmed() : QString::number(error);
    if (text)
        LocalFree(text);
    return message;
}

} // namespace

QList<MountedVolume> mountedVolumes()
{
    QList<MountedVolume> list;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes)
        list.append({volume.rootPath(), volume.name()});
    return list;
}

QString systemDirectory()
{
    wchar_t buffer[kSystemDirectoryChars] = {};
    if (GetSystemDirectoryW(buffer, kSystemDirectoryChars) == 0)
        qCDebug(lcDevices) << "GetSystemDirectoryW failed:" << lastErrorText(GetLastError());
    // A failed or too small call leaves the zeroed buffer as it was.
    buffer[kSystemDirectoryChars - 1] = 0;
    return QString::fromWCharArray(buffer);
}

DeviceHandle::~DeviceHandle()
{
    close();
}

bool DeviceHandle::open(const char *path, quint32 access, quint32 share, quint32 flags)
{
    close();
    HANDLE handle = CreateFileA(path, access, share, nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        m_lastError = GetLastError();
        qCDebug(lcDevices) << "CreateFileA" << path << "failed:" << lastErrorText(m_lastError);
        return false;
    }
    m_lastError = 0;
    m_handle = handle;
    return true;
}

void DeviceHandle::close()
{
    if (!m_handle)
        return;
    CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
}

bool DeviceHandle::control(quint32 code, const void *input, quint32 inputSize, void *output, quint32 outputSize,
                           quint32 *bytesReturned) const
{
    if (!m_handle) {
        m_lastError = ERROR_INVALID_HANDLE;
        return false;
    }
    DWORD returned = 0;
    const BOOL ok = DeviceIoControl(static_cast<HANDLE>(m_handle), code, const_cast<void *>(input), inputSize, output,
                                    outputSize, &returned, nullptr);
    m_lastError = ok ? 0 : GetLastError();
    if (!ok)
        qCDebug(lcDevices) << "DeviceIoControl" << Qt::hex << code << "failed:" << lastErrorText(m_lastError);
    if (bytesReturned)
        *bytesReturned = returned;
    return ok != FALSE;
}

} // namespace platform
