#include "stored_document.h"

#include "machine.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

const QString kProfile = QStringLiteral("machine.json");
const QString kRegistry = QStringLiteral("registry.json");
const QString kAttributes = QStringLiteral("attributes.json");
const QString kWritableModes = QStringLiteral("writable-modes.json");

QString listOfObjectsProblem(const QJsonObject &object, const QString &key)
{
    if (!object.contains(key))
        return {};
    if (!object.value(key).isArray())
        return QStringLiteral("has a \"%1\" that is not a list").arg(key);
    for (const QJsonValue &entry : object.value(key).toArray()) {
        if (!entry.isObject())
            return QStringLiteral("has an entry of \"%1\" that is not an object").arg(key);
    }
    return {};
}

QString objectOfObjectsProblem(const QJsonObject &object, const QString &key)
{
    if (!object.contains(key))
        return {};
    if (!object.value(key).isObject())
        return QStringLiteral("has a \"%1\" that is not an object").arg(key);
    const QJsonObject members = object.value(key).toObject();
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (!it.value().isObject())
            return QStringLiteral("has a \"%1\" entry \"%2\" that is not an object").arg(key, it.key());
    }
    return {};
}

QString startAfreshAdvice(const QString &folder)
{
    if (QDir(folder) == QDir(Machine::demoFolder()))
        return QStringLiteral("Repair the file, or delete the folder to start afresh with a new demo machine.");
    return QStringLiteral("Repair the file, or set ORVANE_MACHINE to another machine folder (unset, the demo machine is used).");
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString documentShapeProblem(const QString &name, const QJsonObject &object)
{
    QString problem;
    if (name == kProfile) {
        for (const QString &key : {QStringLiteral("disks"), QStringLiteral("volumes")}) {
            if (problem.isEmpty())
                problem = listOfObjectsProblem(object, key);
        }
        if (problem.isEmpty())
            problem = objectOfObjectsProblem(object, QStringLiteral("services"));
        if (problem.isEmpty() && object.contains(QStringLiteral("faults")) && !object.value(QStringLiteral("faults")).isObject())
            problem = QStringLiteral("has a \"faults\" that is not an object");
    } else if (name == kRegistry) {
        problem = objectOfObjectsProblem(object, QStringLiteral("keys"));
        const QJsonObject keys = object.value(QStringLiteral("keys")).toObject();
        for (auto it = keys.begin(); problem.isEmpty() && it != keys.end(); ++it) {
            const QJsonObject values = it.value().toObject();
            for (auto value = values.begin(); value != values.end(); ++value) {
                if (!value.value().isObject()) {
                    problem = QStringLiteral("has a value \"%1\" of key \"%2\" that is not an object").arg(value.key(), it.key());
                    break;
                }
            }
        }
    } else if (name == kWritableModes) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isDouble() || it.value().toDouble() < 0 || it.value().toDouble() > 07777)
                return QStringLiteral("has an entry \"%1\" that is not a permission mode").arg(it.key());
        }
    } else if (name == kAttributes) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isString())
                return QStringLiteral("has an entry \"%1\" that is not a text").arg(it.key());
        }
    }
    return problem;
}

MachineProblem machineProblem(MachineProblem::Kind kind, const QString &folder, const QString &what)
{
    return {kind, QStringLiteral("Machine folder %1: %2").arg(folder, what)};
}

MachineProblem damagedFileProblem(const QString &folder, const QString &name, const QString &what)
{
    return machineProblem(MachineProblem::Damaged, folder, QStringLiteral("%1 %2. %3").arg(name, what, startAfreshAdvice(folder)));
}

QByteArray fileStamp(const QString &path)
{
    // The entry itself: a link put in a file's place is a change too.
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QByteArray::number(quint64(status.st_dev)) + ':' + QByteArray::number(quint64(status.st_ino)) + ':'
         + QByteArray::number(qint64(status.st_size)) + ':' + QByteArray::number(qint64(status.st_ctim.tv_sec)) + '.'
         + QByteArray::number(qint64(status.st_ctim.tv_nsec));
}

OwnFile readOwnFile(const QString &path, qint64 limit)
{
    OwnFile file;
    // Not following a link, and not waiting for a writer of a named pipe.
    Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        file.error = errno;
        file.status = file.error == ENOENT ? OwnFile::Missing : file.error == ELOOP ? OwnFile::Link : OwnFile::Unreadable;
        return file;
    }
    struct stat status;
    if (::fstat(fd.get(), &status) != 0) {
        file.error = errno;
        file.status = OwnFile::Unreadable;
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.status = OwnFile::NotRegular;
        return file;
    }
    if (status.st_size > limit) {
        file.status = OwnFile::TooLarge;
        return file;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            file.error = errno;
            file.status = OwnFile::Unreadable;
            return file;
        }
        if (got == 0)
            break;
        if (bytes.size() + got > limit) {
            file.status = OwnFile::TooLarge;
            return file;
        }
        bytes.append(buffer, int(got));
    }
    file.bytes = bytes;
    file.status = OwnFile::Read;
    return file;
}

QString ownFileProblem(const OwnFile &file)
{
    switch (file.status) {
    case OwnFile::Read:
        return {};
    case OwnFile::Missing:
        return QStringLiteral("is missing");
    case OwnFile::Link:
        return QStringLiteral("is a link, not a file of the folder's own");
    case OwnFile::NotRegular:
        return QStringLiteral("is not a regular file");
    case OwnFile::TooLarge:
        return QStringLiteral("is larger than %1 MiB").arg(kOwnFileLimit / (1024 * 1024));
    case OwnFile::Unreadable:
        break;
    }
    return QStringLiteral("cannot be read (%1)").arg(errorText(file.error));
}

bool replaceFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat existing;
    const bool keepMode = ::lstat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = target + '.' + QByteArray::number(QRandomGenerator::global()->generate() % 2176782336u, 36).rightJustified(6, '0');
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error = errorText(errno);
        return false;
    }
    Descriptor file(fd);
    bool written = writeAll(fd, bytes.constData(), bytes.size()) && (!keepMode || ::fchmod(fd, existing.st_mode & 07777) == 0);
    while (written && ::fsync(fd) != 0) {
        if (errno != EINTR)
            written = false;
    }
    // rename() replaces the entry itself, whatever it is: a link standing
    // there is never followed.
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        *error = errorText(errno);
        ::unlink(temporary.constData());
        return false;
    }
    Descriptor folder(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return true;
}

StoredDocument readStoredDocument(const QString &folder, const QString &name)
{
    StoredDocument document;
    const QString path = folder + QLatin1Char('/') + name;
    const auto damaged = [&](const QString &what) { document.problem = damagedFileProblem(folder, name, what); };
    document.stamp = fileStamp(path);
    const OwnFile file = readOwnFile(path);
    if (file.status == OwnFile::Missing && name != kProfile)
        return document; // nothing stored yet
    if (file.status != OwnFile::Read) {
        damaged(ownFileProblem(file));
        return document;
    }
    const QByteArray &bytes = file.bytes;
    if (bytes.trimmed().isEmpty()) {
        damaged(QStringLiteral("is empty"));
        return document;
    }
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        damaged(QStringLiteral("is not valid JSON (%1 at offset %2)").arg(error.errorString()).arg(error.offset));
        return document;
    }
    if (!json.isObject()) {
        damaged(QStringLiteral("does not hold a JSON object"));
        return document;
    }
    const QString shape = documentShapeProblem(name, json.object());
    if (!shape.isEmpty()) {
        damaged(shape);
        return document;
    }
    document.object = json.object();
    return document;
}

void reportProblemOnce(const MachineProblem &problem)
{
    static QMutex mutex;
    static QSet<QString> reported;
    if (!problem.isProblem())
        return;
    QMutexLocker lock(&mutex);
    if (reported.contains(problem.text))
        return;
    reported.insert(problem.text);
    qWarning("%s", qPrintable(problem.text));
}

} // namespace host
