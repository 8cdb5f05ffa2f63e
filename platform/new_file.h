#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

enum class NewFile {
    Written,     // created afresh by this call and holding `content`
    Occupied,    // a folder, named pipe, device or other special entry has the name: left alone
    NotRemovable, // a file or link of that name could not be removed
    NotWritten,  // the file could not be created or written whole
};

// Writes `content` into a file at `path` that this call creates itself, for
// a folder the program does not own. Whatever stands at `path` is never
// opened or followed: a regular file or a link (symbolic, or a hard-linked
// name) is removed as a name only, so what it points to stays as it is,
// and the file is then created exclusively. A file that was created but
// not written whole is removed again.
NewFile writeNewFile(const QString &path, const QByteArray &content);

} // namespace platform
