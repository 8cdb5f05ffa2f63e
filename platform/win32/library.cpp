#include "platform/library.h"

#include <QDir>

#include <windows.h>

namespace platform {

static bool isAbsoluteWindowsPath(const QString &path)
{
    // "C:\..." or a UNC path "\\server\share\..."
    const bool drivePath = path.size() > 2 && path.at(1) == QLatin1Char(':') && path.at(2) == QLatin1Char('\\');
    return drivePath || path.startsWith(QLatin1String("\\\\"));
}

LibraryHandle loadLibrary(const QString &fullPath)
{
    // The loader wants backslashes; and a relative name would make it search
    // the working directory and PATH.
    const QString path = QDir::toNativeSeparators(fullPath);
    if (!isAbsoluteWindowsPath(path))
        return nullptr;
    return ::LoadLibraryW(reinterpret_cast<const wchar_t *>(path.utf16()));
}

LibraryExport resolveExport(LibraryHandle library, const char *name)
{
    if (!library || !name)
        return nullptr;
    return reinterpret_cast<LibraryExport>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

} // namespace platform
