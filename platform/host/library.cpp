#include "platform/library.h"

#include <QFile>

#include <dlfcn.h>

namespace platform {

LibraryHandle loadLibrary(const QString &fullPath)
{
    // dlopen searches the library path for a bare name; refuse anything but
    // a path that starts at the root.
    if (!fullPath.startsWith(QLatin1Char('/')))
        return nullptr;
    return ::dlopen(QFile::encodeName(fullPath).constData(), RTLD_NOW | RTLD_LOCAL);
}

LibraryExport resolveExport(LibraryHandle library, const char *name)
{
    if (!library || !name)
        return nullptr;
    return reinterpret_cast<LibraryExport>(::dlsym(library, name));
}

} // namespace platform
