#include "machine.h"

#include "file_lock.h"
#include "registry_hive.h"
#include "platform/durable_append.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include <unistd.h>

namespace host {

namespace {
// Storage bus numbers as the profile stores them.
constexpr int kBusUsb = 7;
constexpr int kBusSd = 12;
} // namespace

QJsonObject readJsonFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? document.object() : QJsonObject();
}

bool writeJsonFile(const QString &path, const QJsonObject &object)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
    return file.commit();
}

QString Machine::demoFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/orvane-tandry/demo-machine");
}

QString Machine::folder()
{
    const QString chosen = qEnvironmentVariable("ORVANE_MACHINE");
    if (!chosen.isEmpty())
        return QDir(chosen).absolutePath();

    const QString demo = demoFolder();
    if (!QFileInfo::exists(demo + QStringLiteral("/machine.json"))) {
        QDir().mkpath(demo);
        FileLock lock(demo + QStringLiteral("/.lock"), FileLock::Exclusive);
        if (lock.isLocked() && !QFileInfo::exists(demo + QStringLiteral("/machine.json"))
            && !createDemoMachine(demo))
            qWarning("Cannot create the demo machine in %s", qPrintable(demo));
    }
    return demo;
}

QString Machine::filePath(const QString &name)
{
    return folder() + QLatin1Char('/') + name;
}

QString Machine::lockFilePath()
{
    return filePath(QStringLiteral(".lock"));
}

QJsonObject Machine::readDocument(const QString &name)
{
    const QString path = filePath(name);
    FileLock lock(lockFilePath(), FileLock::Shared);
    return readJsonFile(path);
}

bool Machine::updateDocument(const QString &name, const std::function<void(QJsonObject &)> &change)
{
    const QString path = filePath(name);
    FileLock lock(lockFilePath(), FileLock::Exclusive);
    if (!lock.isLocked())
        return false;
    QJsonObject object = readJsonFile(path);
    change(object);
    return writeJsonFile(path, object);
}

bool Machine::appendLine(const QString &name, const QByteArray &line)
{
    QByteArray text = line;
    if (!text.endsWith('\n'))
        text.append('\n');
    return platform::appendDurably(filePath(name), text);
}

QJsonObject Machine::profile()
{
    return readDocument(QStringLiteral("machine.json"));
}

bool Machine::updateProfile(const std::function<void(QJsonObject &)> &change)
{
    return updateDocument(QStringLiteral("machine.json"), change);
}

QJsonObject Machine::faults()
{
    return profile().value(QStringLiteral("faults")).toObject();
}

bool Machine::isListedFault(const QString &fault, const QString &item)
{
    const QJsonArray list = faults().value(fault).toArray();
    for (const QJsonValue &entry : list) {
        if (entry.toString().compare(item, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool Machine::isAdministrator()
{
    const QJsonValue flag = profile().value(QStringLiteral("administrator"));
    return flag.isBool() ? flag.toBool() : ::geteuid() == 0;
}

QString Machine::driveOf(const QString &path)
{
    if (path.size() < 2 || path.at(1) != QLatin1Char(':') || !path.at(0).isLetter())
        return {};
    return path.left(2).toUpper();
}

QJsonObject Machine::volumeEntry(const QJsonObject &profile, const QString &driveLetter)
{
    const QString wanted = driveOf(driveLetter);
    if (wanted.isEmpty())
        return {};
    const QJsonArray volumes = profile.value(QStringLiteral("volumes")).toArray();
    for (const QJsonValue &value : volumes) {
        const QJsonObject volume = value.toObject();
        if (driveOf(volume.value(QStringLiteral("root")).toString()) == wanted)
            return volume;
    }
    return {};
}

QJsonObject Machine::diskEntry(const QJsonObject &profile, qint64 number)
{
    const QJsonArray disks = profile.value(QStringLiteral("disks")).toArray();
    for (const QJsonValue &value : disks) {
        const QJsonObject disk = value.toObject();
        const QJsonValue diskNumber = disk.value(QStringLiteral("number"));
        if (diskNumber.isDouble() && qint64(diskNumber.toDouble()) == number)
            return disk;
    }
    return {};
}

QJsonObject Machine::volume(const QString &driveLetter)
{
    return volumeEntry(profile(), driveLetter);
}

QString Machine::driveFolder(const QString &driveLetter)
{
    const QJsonObject entry = volume(driveLetter);
    if (entry.isEmpty())
        return {};
    const QString folderName = entry.value(QStringLiteral("folder")).toString();
    if (folderName.isEmpty())
        return {};
    return QDir(folder()).absoluteFilePath(folderName);
}

QString Machine::hostPath(const QString &windowsPath)
{
    const QString root = driveFolder(windowsPath);
    if (root.isEmpty())
        return {};
    QString rest = windowsPath.mid(2);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    return rest.isEmpty() ? root : root + QLatin1Char('/') + rest;
}

bool Machine::isDriveReadOnly(const QString &driveLetter)
{
    const QJsonObject current = profile();
    const QJsonObject entry = volumeEntry(current, driveLetter);
    if (entry.isEmpty())
        return false;
    return diskRefusesWrites(diskEntry(current, entry.value(QStringLiteral("disk")).toInt(-1)));
}

bool Machine::diskRefusesWrites(const QJsonObject &disk)
{
    if (disk.isEmpty())
        return false;
    if (disk.value(QStringLiteral("readOnly")).toBool(false) || disk.value(QStringLiteral("writeProtectSwitch")).toBool(false))
        return true;
    const int bus = disk.value(QStringLiteral("bus")).toInt(-1);
    return (bus == kBusUsb || bus == kBusSd) && isRemovableWritePolicyOn();
}

bool Machine::isRemovableWritePolicyOn()
{
    QByteArray data;
    quint32 type = 0;
    if (hive::queryValue(QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\StorageDevicePolicies"),
                         QStringLiteral("WriteProtect"), &data, &type) != 0)
        return false;
    return type == 4 && data.size() == 4 && (uchar(data[0]) | uchar(data[1]) | uchar(data[2]) | uchar(data[3])) != 0;
}

} // namespace host
