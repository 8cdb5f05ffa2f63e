#pragma once

#include <QByteArray>
#include <QString>

// The program's resources under ./res/ are read only when they are regular
// files: opening a FIFO (or a device) of that name would block the reader,
// and with it start-up, for good.

// `path` when it names a regular file (links followed), else an empty
// text, which every image class takes as "no image".
QString resourceFile(const QString &path);

// The whole file, or nothing when it is not a regular file or unreadable.
QByteArray readResourceFile(const QString &path);
