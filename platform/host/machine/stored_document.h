#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace host {

// What kept a change of the machine folder from happening.
struct MachineProblem
{
    enum Kind { None, Damaged, Unwritable };
    Kind kind = None;
    QString text; // names the machine folder, the file and what is wrong

    bool isProblem() const { return kind != None; }
};

// One JSON document of a machine folder as read from disk, checked for the
// shape its readers expect. A damaged document is never written over.
struct StoredDocument
{
    QJsonObject object;
    MachineProblem problem;
    QByteArray stamp; // identifies the file as read; empty when it is absent
};

StoredDocument readStoredDocument(const QString &folder, const QString &name);

// Why a document of that name cannot hold `object`; empty when it can.
QString documentShapeProblem(const QString &name, const QJsonObject &object);

// A file of the machine folder read whole. Links are never followed and a
// named pipe or device is never waited on: what is not a regular file of
// its own is refused.
struct OwnFile
{
    enum Status { Read, Missing, Link, NotRegular, TooLarge, Unreadable };
    Status status = Missing;
    QByteArray bytes;
    int error = 0; // errno when Unreadable
};

// Documents past this size are taken as damaged rather than read.
constexpr qint64 kOwnFileLimit = 64 * 1024 * 1024;

OwnFile readOwnFile(const QString &path, qint64 limit = kOwnFileLimit);
// What is wrong with a file read so, as the damage message says it
// ("is a link", "cannot be read (...)"); empty when it was read.
QString ownFileProblem(const OwnFile &file);

// Replaces the file at `path` with `bytes` atomically: a new file is made
// beside it (never one that exists, never through a link), made durable
// and renamed over it, so a link standing at `path` is itself replaced and
// what it points to is never written. Keeps the mode of the file replaced.
bool replaceFileAtomically(const QString &path, const QByteArray &bytes, QString *error);

// Device, inode, size and change time of a file, so that a file replaced
// by hand between a read and the write it leads to is noticed.
QByteArray fileStamp(const QString &path);

MachineProblem machineProblem(MachineProblem::Kind kind, const QString &folder, const QString &what);
// A damaged file of the folder, with the advice how to start afresh:
// "Machine folder F: NAME WHAT. Repair the file, or ...".
MachineProblem damagedFileProblem(const QString &folder, const QString &name, const QString &what);

// Says each distinct problem once per process, on standard error.
void reportProblemOnce(const MachineProblem &problem);

} // namespace host
