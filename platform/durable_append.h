#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Appends `bytes` to the end of the file at `path` (created when missing,
// its folder must exist) and returns only once they are on disk. Appends
// from several threads and processes are serialised by a lock on the file,
// so each lands whole. When an earlier writer died halfway through a line,
// a line break is put in first so the new text starts a line of its own.
// On Linux a link, a second name of a file (hard link) or anything but a
// regular file at `path` is never written through: the append fails.
bool appendDurably(const QString &path, const QByteArray &bytes);

// Makes what has been written to the file at `path` durable. True when the
// file does not exist.
bool syncFile(const QString &path);

} // namespace platform
