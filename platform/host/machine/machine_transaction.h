#pragma once

#include "file_lock.h"
#include "stored_document.h"

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace host {

// One change of a machine folder under its exclusive lock: documents are
// read and checked, changed in memory and written together. A change of
// more than one file (or of folder permissions) is first written whole to
// a journal; a writer killed half-way leaves the journal, and the next user
// of the folder finishes it, so a kill leaves all of the change or none.
class MachineTransaction
{
public:
    explicit MachineTransaction(const QString &folder);
    MachineTransaction(const MachineTransaction &) = delete;
    MachineTransaction &operator=(const MachineTransaction &) = delete;

    // False (see problem()) when the document is damaged or unreadable.
    bool read(const QString &name, QJsonObject *object);
    // Stages new content; content equal to what was read writes nothing.
    void write(const QString &name, const QJsonObject &object);
    // Stages a permission change of an entry below the machine folder,
    // given relative to it. Links are never followed.
    void setMode(const QString &relativePath, uint mode);

    bool commit();

    // A document read here was replaced on disk (by hand) before the
    // commit; nothing was written, and the change should be made afresh.
    bool wasReplaced() const { return m_replaced; }
    const MachineProblem &problem() const { return m_problem; }

    // Finishes a journal left by a killed writer. The caller holds the
    // exclusive lock.
    // A journal that is not one this code wrote (a name outside the folder,
    // a document of the wrong shape, a link or a named pipe in its place) is
    // refused as a damaged file: kept, never replayed.
    static bool finishJournal(const QString &folder, MachineProblem *problem);
    static QString journalPath(const QString &folder);
    // Whether anything stands at the journal's name, a link included.
    static bool hasJournal(const QString &folder);
    // The document as a journal left unfinished holds it; false when the
    // journal does not hold it.
    static bool journaledDocument(const QString &folder, const QString &name, QJsonObject *object);

private:
    struct Read
    {
        QJsonObject object;
        QByteArray stamp;
    };

    QString m_folder;
    FileLock m_lock;
    QHash<QString, Read> m_read;
    QMap<QString, QJsonObject> m_documents;
    QMap<QString, uint> m_modes;
    MachineProblem m_problem;
    bool m_replaced = false;
};

// Changes the permissions of an entry given relative to `folder`, opening
// each step of the path without following a link. A link, or a file with
// more than one name (a hard link may lie outside), is never changed: false
// with errno ELOOP.
bool setModeBelow(const QString &folder, const QString &relativePath, uint mode);

} // namespace host
