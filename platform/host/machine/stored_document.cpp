#include "stored_document.h"

#include "machine.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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

// The shape the machine's readers rely on; empty when the document has it.
QString shapeProblem(const QString &name, const QJsonObject &object)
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

QString startAfreshAdvice(const QString &folder)
{
    if (QDir(folder) == QDir(Machine::demoFolder()))
        return QStringLiteral("Repair the file, or delete the folder to start afresh with a new demo machine.");
    return QStringLiteral("Repair the file, or set ORVANE_MACHINE to another machine folder (unset, the demo machine is used).");
}

} // namespace

MachineProblem machineProblem(MachineProblem::Kind kind, const QString &folder, const QString &what)
{
    return {kind, QStringLiteral("Machine folder %1: %2").arg(folder, what)};
}

QByteArray fileStamp(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QByteArray::number(quint64(status.st_dev)) + ':' + QByteArray::number(quint64(status.st_ino)) + ':'
         + QByteArray::number(qint64(status.st_size)) + ':' + QByteArray::number(qint64(status.st_ctim.tv_sec)) + '.'
         + QByteArray::number(qint64(status.st_ctim.tv_nsec));
}

StoredDocument readStoredDocument(const QString &folder, const QString &name)
{
    StoredDocument document;
    const QString path = folder + QLatin1Char('/') + name;
    const auto damaged = [&](const QString &what) {
        document.problem = machineProblem(MachineProblem::Damaged, folder, QStringLiteral("%1 %2. %3").arg(name, what, startAfreshAdvice(folder)));
    };
    document.stamp = fileStamp(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const int error = errno;
        if (!file.exists() && name != kProfile)
            return document; // nothing stored yet
        if (!file.exists())
            damaged(QStringLiteral("is missing"));
        else
            damaged(QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(error))));
        return document;
    }
    const QByteArray bytes = file.readAll();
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
    const QString shape = shapeProblem(name, json.object());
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
