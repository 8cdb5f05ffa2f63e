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

// Device, inode, size and change time of a file, so that a file replaced
// by hand between a read and the write it leads to is noticed.
QByteArray fileStamp(const QString &path);

MachineProblem machineProblem(MachineProblem::Kind kind, const QString &folder, const QString &what);

// Says each distinct problem once per process, on standard error.
void reportProblemOnce(const MachineProblem &problem);

} // namespace host
