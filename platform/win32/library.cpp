#include "platform/library.h"

#include <windows.h>

namespace platform {

static bool isAbsoluteWindowsPath(const QString &path)
{
    // "C:\..." or a UNC path "\\server\share\..."
    const bool drivePath = path.size() > 2 && path.at(1) == QLatin1Char(':')
        && (path.at(2) == QLatin1Char('\\') || path.at(2) == QLatin1Char('/'));
    return drivePath || path.startsWith(QLatin1String("\\\\"));
}

LibraryHandle loadLibrary(const QString &fullPath)
{
    // A relative name would make LoadLibraryW search the working directory
    // and PATH.
    if (!isAbsoluteWindowsPath(fullPath))
        return nullptr;
    const std::wstring path = fullPath.toStdWString();
    return ::LoadLibraryW(path.c_str());
}

LibraryExport resolveExport(LibraryHandle library, const char *name)
{
    if (!library || !name)
        return nullptr;
    return reinterpret_cast<LibraryExport>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

} // namespace platform
