#include "platform/durable_append.h"

#include <QDir>

#include <windows.h>

namespace platform {

namespace {

class FileHandle
{
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle); // also drops the lock
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    HANDLE get() const { return m_handle; }
    bool isValid() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

// Byte-range locks on Windows block reads of the range, so the lock sits on
// one byte far beyond any real end of file: writers exclude each other and
// readers are never in the way.
OVERLAPPED lockPosition()
{
    OVERLAPPED position = {};
    position.Offset = 0xFFFFFFFEu;
    position.OffsetHigh = 0x7FFFFFFFu;
    return position;
}

OVERLAPPED at(LONGLONG offset)
{
    OVERLAPPED position = {};
    position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

HANDLE openShared(const QString &path, DWORD access, DWORD disposition)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    return ::CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

class RangeLock
{
public:
    explicit RangeLock(HANDLE file) : m_file(file)
    {
        OVERLAPPED position = lockPosition();
        m_locked = ::LockFileEx(m_file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &position) != 0;
    }
    ~RangeLock()
    {
        if (m_locked) {
            OVERLAPPED position = lockPosition();
            ::UnlockFileEx(m_file, 0, 1, 0, &position);
        }
    }
    RangeLock(const RangeLock &) = delete;
    RangeLock &operator=(const RangeLock &) = delete;
    bool isLocked() const { return m_locked; }

private:
    HANDLE m_file;
    bool m_locked = false;
};

} // namespace

bool appendDurably(const QString &path, const QByteArray &bytes)
{
    FileHandle file(openShared(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS));
    if (!file.isValid())
        return false;
    RangeLock lock(file.get());
    if (!lock.isLocked())
        return false;

    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(file.get(), &size))
        return false;
    QByteArray text = bytes;
    if (size.QuadPart > 0) {
        char last = '\n';
        DWORD read = 0;
        OVERLAPPED position = at(size.QuadPart - 1);
        if (::ReadFile(file.get(), &last, 1, &read, &position) && read == 1 && last != '\n')
            text.prepend('\n');
    }

    // Every writer holds the lock, so the size read above is still the end.
    LONGLONG offset = size.QuadPart;
    const char *data = text.constData();
    qint64 remaining = text.size();
    while (remaining > 0) {
        DWORD written = 0;
        OVERLAPPED position = at(offset);
        const DWORD chunk = static_cast<DWORD>(qMin<qint64>(remaining, 1 << 20));
        if (!::WriteFile(file.get(), data, chunk, &written, &position) || written == 0)
            return false;
        data += written;
        offset += written;
        remaining -= written;
    }
    return ::FlushFileBuffers(file.get()) != 0;
}

bool syncFile(const QString &path)
{
    FileHandle file(openShared(path, GENERIC_WRITE, OPEN_EXISTING));
    if (!file.isValid())
        return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    return ::FlushFileBuffers(file.get()) != 0;
}

} // namespace platform
