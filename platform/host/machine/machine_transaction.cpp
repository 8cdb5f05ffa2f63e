#include "machine_transaction.h"

#include "machine.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>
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

// A document of the folder: a plain JSON file name of its own, never a
// path, nor one of the folder's hidden files.
bool isDocumentName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0)) && name.endsWith(QLatin1String(".json"));
}

// An entry below the folder given relative to it: no absolute path, no
// step up, no empty or "." step.
bool isRelativeEntry(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return false;
    const QStringList steps = path.split(QLatin1Char('/'));
    return std::none_of(steps.begin(), steps.end(), [](const QString &step) {
        return step.isEmpty() || step == QLatin1String(".") || step == QLatin1String("..");
    });
}

bool writeDocument(const QString &folder, const QString &name, const QJsonObject &object, MachineProblem *problem)
{
    QString error = QStringLiteral("not a name of the folder's own");
    if ((isDocumentName(name) || name == kJournalName)
        && replaceFileAtomically(folder + QLatin1Char('/') + name, QJsonDocument(object).toJson(QJsonDocument::Indented), &error))
        return true;
    *problem = unwritable(folder, QStringLiteral("cannot write %1 (%2)").arg(name, error));
    return false;
}

bool applyModes(const QString &folder, const QJsonObject &modes, MachineProblem *problem)
{
    for (auto it = modes.begin(); it != modes.end(); ++it) {
        // An entry gone, or turned into a link since, is left alone.
        if (!setModeBelow(folder, it.key(), uint(it.value().toInt())) && errno != ENOENT && errno != ELOOP) {
            *problem = unwritable(folder, QStringLiteral("cannot change the permissions of %1 (%2)")
                                              .arg(it.key(), QString::fromLocal8Bit(std::strerror(errno))));
            return false;
        }
    }
    return true;
}

// A journal this code wrote: {"documents": {NAME: document}, "modes":
// {ENTRY: mode}}, every document of the shape its name asks for. Anything
// else was made by hand, and is never replayed. `present` is false when
// there is no journal at all.
struct Journal
{
    bool present = false;
    QJsonObject documents;
    QJsonObject modes;
    MachineProblem problem;
};

Journal readJournal(const QString &folder)
{
    Journal journal;
    const OwnFile file = readOwnFile(MachineTransaction::journalPath(folder));
    if (file.status == OwnFile::Missing)
        return journal;
    journal.present = true;
    const auto damaged = [&](const QString &what) {
        journal.problem = damagedFileProblem(folder, kJournalName, what);
        return journal;
    };
    if (file.status != OwnFile::Read)
        return damaged(ownFileProblem(file));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return damaged(QStringLiteral("is not valid JSON (%1 at offset %2)").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        return damaged(QStringLiteral("does not hold a JSON object"));
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() != QLatin1String("documents") && it.key() != QLatin1String("modes"))
            return damaged(QStringLiteral("has an unknown entry \"%1\"").arg(it.key()));
        if (!it.value().isObject())
            return damaged(QStringLiteral("has a \"%1\" that is not an object").arg(it.key()));
    }
    journal.documents = object.value(QStringLiteral("documents")).toObject();
    for (auto it = journal.documents.begin(); it != journal.documents.end(); ++it) {
        if (!isDocumentName(it.key()))
            return damaged(QStringLiteral("names a document \"%1\" that is not a file of the folder's own").arg(it.key()));
        if (!it.value().isObject())
            return damaged(QStringLiteral("has a document \"%1\" that is not an object").arg(it.key()));
        const QString shape = documentShapeProblem(it.key(), it.value().toObject());
        if (!shape.isEmpty())
            return damaged(QStringLiteral("has a document \"%1\" that %2").arg(it.key(), shape));
    }
    journal.modes = object.value(QStringLiteral("modes")).toObject();
    for (auto it = journal.modes.begin(); it != journal.modes.end(); ++it) {
        qint64 mode = 0;
        if (!isRelativeEntry(it.key()))
            return damaged(QStringLiteral("names an entry \"%1\" that does not lie below the folder").arg(it.key()));
        if (!Machine::integerIn(it.value(), 0, 07777, &mode))
            return damaged(QStringLiteral("has an entry \"%1\" that is not a permission mode").arg(it.key()));
    }
    return journal;
}

class PathDescriptor
{
public:
    explicit PathDescriptor(int fd = -1) : m_fd(fd) {}
    ~PathDescriptor() { reset(-1); }
    PathDescriptor(const PathDescriptor &) = delete;
    PathDescriptor &operator=(const PathDescriptor &) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

} // namespace

bool setModeBelow(const QString &folder, const QString &relativePath, uint mode)
{
    if (!isRelativeEntry(relativePath)) {
        errno = EINVAL;
        return false;
    }
    PathDescriptor at(::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (at.get() < 0)
        return false;
    // Each step is opened without following a link, so no link on the way
    // leads out of the folder.
    const QStringList steps = relativePath.split(QLatin1Char('/'));
    for (int i = 0; i < steps.size(); ++i) {
        const QByteArray step = QFile::encodeName(steps.at(i));
        const bool last = i == steps.size() - 1;
        const int next = ::openat(at.get(), step.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC | (last ? 0 : O_DIRECTORY));
        if (next < 0) {
            struct stat status;
            if (errno == ENOTDIR && ::fstatat(at.get(), step.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode))
                errno = ELOOP;
            return false;
        }
        at.reset(next);
    }
    struct stat status;
    if (::fstat(at.get(), &status) != 0)
        return false;
    // A link, or a second name of a file that may lie elsewhere: never
    // changed through.
    if (S_ISLNK(status.st_mode) || (!S_ISDIR(status.st_mode) && status.st_nlink > 1)) {
        errno = ELOOP;
        return false;
    }
    // The opened entry itself, through its descriptor.
    const QByteArray handle = "/proc/self/fd/" + QByteArray::number(at.get());
    if (::chmod(handle.constData(), mode_t(mode)) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + relativePath); // no /proc
    if (::fchmodat(AT_FDCWD, path.constData(), mode_t(mode), AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    if (errno == EOPNOTSUPP)
        errno = ELOOP;
    return false;
}

QString MachineTransaction::journalPath(const QString &folder)
{
    return folder + QLatin1Char('/') + kJournalName;
}

bool MachineTransaction::journaledDocument(const QString &folder, const QString &name, QJsonObject *object)
{
    const Journal journal = readJournal(folder);
    if (!journal.present || journal.problem.isProblem() || !journal.documents.value(name).isObject())
        return false;
    *object = journal.documents.value(name).toObject();
    return true;
}

bool MachineTransaction::hasJournal(const QString &folder)
{
    struct stat status;
    return ::lstat(QFile::encodeName(journalPath(folder)).constData(), &status) == 0;
}

bool MachineTransaction::finishJournal(const QString &folder, MachineProblem *problem)
{
    const Journal journal = readJournal(folder);
    if (!journal.present)
        return true;
    // One that is not as written here is refused, kept and never replayed.
    if (journal.problem.isProblem()) {
        *problem = journal.problem;
        return false;
    }
    for (auto it = journal.documents.begin(); it != journal.documents.end(); ++it) {
        if (!writeDocument(folder, it.key(), it.value().toObject(), problem))
            return false;
    }
    if (!applyModes(folder, journal.modes, problem))
        return false;
    if (::unlink(QFile::encodeName(journalPath(folder)).constData()) != 0) {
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
        // Something other than a file of its own in the lock's place is
        // damage, not a folder we may not write.
        if (m_lock.error() == ELOOP)
            m_problem = damagedFileProblem(folder, QStringLiteral(".lock"), QStringLiteral("is a link, not a file of the folder's own"));
        else if (m_lock.error() == FileLock::kNotRegularFile)
            m_problem = damagedFileProblem(folder, QStringLiteral(".lock"), QStringLiteral("is not a regular file"));
        else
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
