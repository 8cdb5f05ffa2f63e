#pragma once

#include <QByteArray>
#include <QString>

namespace host {

// The bytes of a Windows shortcut (.lnk) in the documented Shell Link
// format (MS-SHLLINK): a header, a LinkInfo holding the target as a local
// path, and the working folder and arguments as Unicode strings. Written
// only for the simulated machine and the tests; the program reads
// shortcuts through platform/shortcut_reader.h. The local path is stored
// in the ANSI code page, so characters outside ASCII become '?'.
QByteArray shortcutFileBytes(const QString &target, const QString &arguments = QString(),
                             const QString &workingDirectory = QString());

} // namespace host
