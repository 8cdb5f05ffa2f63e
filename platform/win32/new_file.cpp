#include "platform/new_file.h"

#include "scoped_handle.h"

#include <QDir>

#include <string>

#include <windows.h>

namespace platform {

namespace {

enum class Removal { Removed, Gone, Occupied, Refused };

// Opens the entry itself, a reparse point (symbolic link, junction) as the
// link and not what it names, and deletes that name through the handle, so
// nothing that takes its place meanwhile is touched.
Removal removeEntry(const std::wstring &path)
{
    win32::ScopedHandle entry(::CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                            nullptr));
    if (!entry.isValid()) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Removal::Gone : Removal::Refused;
    }
    BY_HANDLE_FILE_INFORMATION information = {};
    if (!::GetFileInformationByHandle(entry.get(), &information))
        return Removal::Refused;
    const bool link = information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    const bool folder = information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    if ((folder && !link) || ::GetFileType(entry.get()) != FILE_TYPE_DISK)
        return Removal::Occupied;
    FILE_DISPOSITION_INFO disposition = {};
    disposition.DeleteFile = TRUE;
    if (!::SetFileInformationByHandle(entry.get(), FileDispositionInfo, &disposition, sizeof disposition))
        return Removal::Refused;
    return Removal::Removed; // the name goes as the handle closes
}

// CREATE_NEW never opens what exists; FILE_FLAG_OPEN_REPARSE_POINT makes
// sure no link of that name is followed either.
HANDLE createExclusively(const std::wstring &path)
{
    return ::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool writeWhole(HANDLE file, const QByteArray &content)
{
    qint64 done = 0;
    while (done < content.size()) {
        DWORD written = 0;
        if (!::WriteFile(file, content.constData() + done, DWORD(content.size() - done), &written, nullptr)
            || written == 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

NewFile writeNewFile(const QString &path, const QByteArray &content)
{
    const std::wstring widePath = QDir::toNativeSeparators(path).toStdWString();
    win32::ScopedHandle file(createExclusively(widePath));
    if (!file.isValid()) {
        const DWORD error = ::GetLastError();
        // A folder of that name answers "access denied" rather than "exists".
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED)
            return NewFile::NotWritten;
        switch (removeEntry(widePath)) {
        case Removal::Occupied:
            return NewFile::Occupied;
        case Removal::Refused:
            return NewFile::NotRemovable;
        case Removal::Removed:
        case Removal::Gone:
            break;
        }
        *file.receive() = createExclusively(widePath);
        if (!file.isValid())
            return NewFile::NotWritten;
    }
    if (writeWhole(file.get(), content))
        return NewFile::Written;
    // Not whole: the part written must not be run.
    FILE_DISPOSITION_INFO disposition = {};
    disposition.DeleteFile = TRUE;
    ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition);
    return NewFile::NotWritten;
}

} // namespace platform
