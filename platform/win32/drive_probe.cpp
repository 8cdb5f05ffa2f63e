#include "platform/drive_probe.h"

#include "scoped_handle.h"

#include <windows.h>

namespace platform {

bool canWriteDriveRoot(const QString &driveLetter, const QByteArray &content)
{
    for (int attempt = 0; attempt < kProbeAttempts; ++attempt) {
        const QString path = driveLetter + QLatin1Char('\\') + probeFileName(attempt);
        const std::wstring widePath = path.toStdWString();
        // CREATE_NEW never opens an existing file, and with
        // FILE_FLAG_OPEN_REPARSE_POINT no link of that name is followed
        // either; the file goes with its handle.
        win32::ScopedHandle file(::CreateFileW(widePath.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE
                                                   | FILE_FLAG_OPEN_REPARSE_POINT,
                                               nullptr));
        if (!file.isValid()) {
            const DWORD error = ::GetLastError();
            // A folder of that name answers "access denied" rather than
            // "exists"; tell the two apart by asking what is there.
            const bool nameTaken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS
                                || ::GetFileAttributesW(widePath.c_str()) != INVALID_FILE_ATTRIBUTES;
            if (nameTaken)
                continue;
            return false;
        }
        DWORD written = 0;
        const BOOL wrote = ::WriteFile(file.get(), content.constData(), DWORD(content.size()), &written, nullptr);
        return wrote && written > 0;
    }
    return false;
}

} // namespace platform
