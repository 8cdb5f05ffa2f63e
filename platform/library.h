#pragma once

#include <QString>

namespace platform {

// A library loaded at run time; null when nothing is loaded.
using LibraryHandle = void *;
// The address of one export, to be cast to its real function type.
using LibraryExport = void (*)();

// Loads the library file at `fullPath` and keeps it loaded for the rest of
// the process's life. Only an absolute path is accepted, so the working
// directory and the library search path never take part. Null on failure.
LibraryHandle loadLibrary(const QString &fullPath);

// The export called `name` of a loaded library; null when it has none.
LibraryExport resolveExport(LibraryHandle library, const char *name);

} // namespace platform
