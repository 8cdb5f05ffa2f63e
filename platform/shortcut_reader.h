#pragma once

#include <QString>

namespace platform {

// What a shortcut (.lnk) file says it runs, as Windows paths and texts.
struct Shortcut
{
    bool readable = false;    // false: not a shortcut file, damaged, or unreadable
    QString target;           // "C:\Windows\System32\cmd.exe"; empty when it names no path
    QString arguments;
    QString workingDirectory;
};

// Reads the shortcut file at `path` (a path of this system, as
// driveRootFolder() gives them). Never runs or resolves what it points to,
// and never follows a link at `path`: a link reads as unreadable.
Shortcut readShortcut(const QString &path);

} // namespace platform
