#include "machine_transaction.h"

#include "machine.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

const QString kJournalName = QStringLiteral(".journal.json");

MachineProblem unwritable(const QString &folder, const QString &what)
{
    return machineProblem(MachineProblem::Unwritable, folder, what);
}

bool writeDocument(const QString &folder, const QString &name, const QJsonObject &object, MachineProblem *problem)
{
    QSaveFile file(folder + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) >= 0
        && file.commit())
        return true;
    *problem = unwritable(folder, QStringLiteral("cannot write %1 (%2)").arg(name, file.errorString()));
    return false;
}

bool applyModes(const QString &folder, const QJsonObject &modes, MachineProblem *problem)
{
    for (auto it = modes.begin(); it != modes.end(); ++it) {
        // An entry gone or turned into a link since is left alone.
        if (!setModeWithoutFollowing(folder + QLatin1Char('/') + it.key(), uint(it.value().toInt())) && errno != ENOENT
            && errno != ELOOP) {
            *problem = unwritable(folder, QStringLiteral("cannot change the permissions of %1 (%2)")
                                              .arg(it.key(), QString::fromLocal8Bit(std::strerror(errno))));
            return false;
        }
    }
    return true;
}

} // namespace

bool setModeWithoutFollowing(const QString &path, uint mode)
{
    if (::fchmodat(AT_FDCWD, QFile::encodeName(path).constData(), mode_t(mode), AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    if (errno == EOPNOTSUPP)
        errno = ELOOP; // a link: never changed through
    return false;
}

QString MachineTransaction::journalPath(const QString &folder)
{
    return folder + QLatin1Char('/') + kJournalName;
}

bool MachineTransaction::journaledDocument(const QString &folder, const QString &name, QJsonObject *object)
{
    QFile file(journalPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject documents = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("documents")).toObject();
    if (!documents.value(name).isObject())
        return false;
    *object = documents.value(name).toObject();
    return true;
}

bool MachineTransaction::finishJournal(const QString &folder, MachineProblem *problem)
{
    const QString path = journalPath(folder);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return !file.exists();
    const QJsonDocument journal = QJsonDocument::fromJson(file.readAll());
    file.close();
    // The journal is written atomically: one that does not parse was never
    // complete, so none of its change happened.
    if (journal.isObject()) {
        const QJsonObject documents = journal.object().value(QStringLiteral("documents")).toObject();
        for (auto it = documents.begin(); it != documents.end(); ++it) {
            if (!writeDocument(folder, it.key(), it.value().toObject(), problem))
                return false;
        }
        if (!applyModes(folder, journal.object().value(QStringLiteral("modes")).toObject(), problem))
            return false;
    }
    if (!QFile::remove(path)) {
        *problem = unwritable(folder, QStringLiteral("cannot remove %1").arg(kJournalName));
        return false;
    }
    return true;
}

MachineTransaction::MachineTransaction(const QString &folder)
    : m_folder(folder)
    , m_lock(Machine::lockFilePathOf(folder), FileLock::Exclusive)
{
    if (!m_lock.isLocked()) {
        m_problem = unwritable(folder, QStringLiteral("cannot take the lock %1 (%2)")
                                           .arg(Machine::lockFilePathOf(folder), QString::fromLocal8Bit(std::strerror(m_lock.error()))));
        return;
    }
    finishJournal(folder, &m_problem);
}

bool MachineTransaction::read(const QString &name, QJsonObject *object)
{
    if (m_problem.isProblem())
        return false;
    auto known = m_read.constFind(name);
    if (known == m_read.constEnd()) {
        const StoredDocument stored = readStoredDocument(m_folder, name);
        if (stored.problem.isProblem()) {
            m_problem = stored.problem;
            return false;
        }
        known = m_read.insert(name, {stored.object, stored.stamp});
    }
    *object = m_documents.value(name, known->object);
    return true;
}

void MachineTransaction::write(const QString &name, const QJsonObject &object)
{
    const auto known = m_read.constFind(name);
    if (known != m_read.constEnd() && known->object == object)
        m_documents.remove(name);
    else
        m_documents.insert(name, object);
}

void MachineTransaction::setMode(const QString &relativePath, uint mode)
{
    m_modes.insert(relativePath, mode);
}

bool MachineTransaction::commit()
{
    if (m_problem.isProblem())
        return false;
    for (auto it = m_documents.begin(); it != m_documents.end(); ++it) {
        const auto known = m_read.constFind(it.key());
        if (known != m_read.constEnd() && fileStamp(m_folder + QLatin1Char('/') + it.key()) != known->stamp) {
            m_replaced = true;
            return false;
        }
    }
    // Refuse before anything is written what could not be finished.
    for (auto it = m_modes.begin(); it != m_modes.end(); ++it) {
        struct stat status;
        if (::lstat(QFile::encodeName(m_folder + QLatin1Char('/') + it.key()).constData(), &status) == 0
            && ::geteuid() != 0 && status.st_uid != ::geteuid()) {
            m_problem = unwritable(m_folder, QStringLiteral("cannot change the permissions of %1 (%2)")
                                                 .arg(it.key(), QString::fromLocal8Bit(std::strerror(EPERM))));
            return false;
        }
    }
    if (m_documents.size() + m_modes.size() <= 1) {
        if (!m_modes.isEmpty())
            return applyModes(m_folder, QJsonObject{{m_modes.firstKey(), int(m_modes.first())}}, &m_problem);
        return m_documents.isEmpty() || writeDocument(m_folder, m_documents.firstKey(), m_documents.first(), &m_problem);
    }
    QJsonObject documents;
    for (auto it = m_documents.begin(); it != m_documents.end(); ++it)
        documents.insert(it.key(), it.value());
    QJsonObject modes;
    for (auto it = m_modes.begin(); it != m_modes.end(); ++it)
        modes.insert(it.key(), int(it.value()));
    // The journal's atomic replacement is the moment the change happens.
    if (!writeDocument(m_folder, kJournalName, {{QStringLiteral("documents"), documents}, {QStringLiteral("modes"), modes}},
                       &m_problem))
        return false;
    return finishJournal(m_folder, &m_problem);
}

} // namespace host
