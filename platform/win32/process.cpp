#include "platform/process.h"

#include "platform/win32/wide_text.h"

#include <windows.h>

#include <cwchar>

namespace platform {

QString programFilePath()
{
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    // A path of MAX_PATH characters or more comes back cut short; a cut path
    // names another folder, so it is treated as unreadable.
    if (length == 0 || length >= MAX_PATH)
        return QString();
    return QString::fromWCharArray(buffer, int(::wcsnlen(buffer, MAX_PATH)));
}

bool setWorkingDirectory(const QString &folder)
{
    return !folder.isEmpty() && ::SetCurrentDirectoryW(win32::wideText(folder)) != 0;
}

} // namespace platform
