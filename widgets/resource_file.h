#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

// The program's resources under ./res/ are read only when they are regular
// files: opening a FIFO (or a device) of that name would block the reader,
// and with it start-up, for good.

// `path` when it names a regular file (links followed), else an empty
// text, which every image class takes as "no image".
QString resourceFile(const QString &path);

// The whole file, or nothing when it is not a regular file or unreadable.
QByteArray readResourceFile(const QString &path);

// The picture file to draw `path` with where one logical pixel covers
// `devicePixelRatio` device pixels: on any screen finer than 1:1 its
// "name@2x.ext" twin beside it, when that is a regular file (scaling a
// sharper picture down blurs less than scaling the plain one up), else
// `path` as resourceFile() gives it. `fileRatio`, when given, receives the
// ratio the chosen file was drawn for (2 or 1; 1 for no file too).
QString resourcePictureFile(const QString &path, qreal devicePixelRatio, int *fileRatio = nullptr);

// The picture of `path` for `devicePixelRatio`, with the ratio of the file
// it came from as its own, so that it covers the same logical size at
// either ratio. A null pixmap when there is no such picture.
QPixmap resourcePixmap(const QString &path, qreal devicePixelRatio);
