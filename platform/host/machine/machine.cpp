#include "machine.h"

#include "shortcut_virus.h"

#include "file_lock.h"
#include "machine_transaction.h"
#include "registry_hive.h"
#include "platform/durable_append.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace host {

namespace {
// Storage bus numbers as the profile stores them.
constexpr int kBusUsb = 7;
constexpr int kBusSd = 12;

thread_local MachineProblem lastFailure;

const QString kProfileName = QStringLiteral("machine.json");
const QString kRemountToApply = QStringLiteral("remountToApply");
const QString kMountedWritable = QStringLiteral("mountedWritable");

void reportEntryProblem(const QString &what)
{
    reportProblemOnce(machineProblem(MachineProblem::Damaged, Machine::folder(), QStringLiteral("machine.json: ") + what));
}

// Why a disk entry cannot be used, empty when it can.
QString diskProblem(const QJsonObject &disk)
{
    qint64 number = 0;
    if (!Machine::integerIn(disk.value(QStringLiteral("number")), 0, INT_MAX, &number))
        return QStringLiteral("a disk has a \"number\" that is not a whole number from 0 to %1").arg(INT_MAX);
    quint64 bytes = 1;
    // The geometry fields are 32-bit counts (cylinders 64-bit) and their
    // product, the disk's size, must fit in 63 bits.
    const struct { const char *key; qint64 highest; qint64 fallback; } fields[] = {
        {"cylinders", LLONG_MAX, 0}, {"tracksPerCylinder", UINT_MAX, 0}, {"sectorsPerTrack", UINT_MAX, 0}, {"bytesPerSector", UINT_MAX, 0}};
    for (const auto &field : fields) {
        const QJsonValue value = disk.value(QLatin1String(field.key));
        qint64 count = field.fallback;
        if (!value.isUndefined() && !Machine::integerIn(value, 0, field.highest, &count))
            return QStringLiteral("disk %1 has a \"%2\" out of range").arg(number).arg(QLatin1String(field.key));
        if (__builtin_mul_overflow(bytes, quint64(count), &bytes) || bytes > quint64(LLONG_MAX))
            return QStringLiteral("disk %1 has a size that does not fit in 64 bits").arg(number);
    }
    return {};
}

QString volumeProblem(const QJsonObject &volume)
{
    const QString root = volume.value(QStringLiteral("root")).toString();
    qint64 number = 0;
    const QJsonValue disk = volume.value(QStringLiteral("disk"));
    if (!disk.isUndefined() && !Machine::integerIn(disk, INT_MIN, INT_MAX, &number))
        return QStringLiteral("the volume \"%1\" has a \"disk\" that is not a whole number from -1 to %2").arg(root).arg(INT_MAX);
    const QJsonValue extents = volume.value(QStringLiteral("extentCount"));
    if (!extents.isUndefined() && !Machine::integerIn(extents, 0, INT_MAX, &number))
        return QStringLiteral("the volume \"%1\" has an \"extentCount\" out of range").arg(root);
    return {};
}

bool isUsable(const QString &problem)
{
    if (problem.isEmpty())
        return true;
    reportEntryProblem(problem + QStringLiteral("; the entry is left out"));
    return false;
}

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
    QString error;
    return replaceFileAtomically(path, QJsonDocument(object).toJson(QJsonDocument::Indented), &error);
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
    return lockFilePathOf(folder());
}

QString Machine::lockFilePathOf(const QString &folder)
{
    return folder + QStringLiteral("/.lock");
}

MachineProblem Machine::lastProblem()
{
    return lastFailure;
}

QJsonObject Machine::readDocument(const QString &name)
{
    const QString machine = folder();
    StoredDocument stored;
    bool journalLeft = false;
    {
        FileLock lock(lockFilePathOf(machine), FileLock::Shared);
        journalLeft = MachineTransaction::hasJournal(machine);
        if (!journalLeft)
            stored = readStoredDocument(machine, name);
    }
    if (journalLeft) {
        // A writer was killed half-way: finish its change first. A reader
        // that may not finish it reads what the journal says all the same.
        MachineTransaction transaction(machine);
        if (!transaction.problem().isProblem()) {
            transaction.read(name, &stored.object);
            stored.problem = transaction.problem();
        } else if (!MachineTransaction::journaledDocument(machine, name, &stored.object)) {
            // A journal refused as damaged changed nothing: the folder reads
            // as it stands, and the damage is told.
            if (transaction.problem().kind == MachineProblem::Damaged)
                reportProblemOnce(transaction.problem());
            stored = readStoredDocument(machine, name);
        }
    }
    lastFailure = stored.problem;
    reportProblemOnce(stored.problem);
    return stored.problem.isProblem() ? QJsonObject() : stored.object;
}

bool Machine::change(const std::function<bool(MachineTransaction &)> &work)
{
    const QString machine = folder();
    // A document replaced by hand between our read and our write: read
    // again rather than write back a change made on the old copy.
    for (int attempt = 0; attempt < 5; ++attempt) {
        MachineTransaction transaction(machine);
        const bool wanted = work(transaction) && !transaction.problem().isProblem();
        if (wanted && transaction.commit()) {
            lastFailure = {};
            return true;
        }
        lastFailure = transaction.problem();
        if (!transaction.wasReplaced()) {
            reportProblemOnce(lastFailure);
            return false;
        }
    }
    lastFailure = machineProblem(MachineProblem::Unwritable, machine,
                                 QStringLiteral("its files kept being replaced during a change; nothing was written"));
    reportProblemOnce(lastFailure);
    return false;
}

bool Machine::updateDocument(const QString &name, const std::function<void(QJsonObject &)> &change)
{
    return Machine::change([&](MachineTransaction &transaction) {
        QJsonObject object;
        if (!transaction.read(name, &object))
            return false;
        change(object);
        transaction.write(name, object);
        return true;
    });
}

bool Machine::appendLine(const QString &name, const QByteArray &line)
{
    QByteArray text = line;
    if (!text.endsWith('\n'))
        text.append('\n');
    if (platform::appendDurably(filePath(name), text))
        return true;
    // Refused rather than written through a link or a second name.
    if (errno == ELOOP)
        reportProblemOnce(damagedFileProblem(folder(), name, QStringLiteral("is a link, a second name of another file or not a regular file; "
                                                                             "nothing is added to it")));
    return false;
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

bool Machine::integerIn(const QJsonValue &value, qint64 lowest, qint64 highest, qint64 *number)
{
    if (!value.isDouble())
        return false;
    const double raw = value.toDouble();
    // Compared as doubles first: converting an out-of-range double is undefined.
    if (!(raw >= double(lowest) && raw <= double(highest)) || raw != double(qint64(raw)))
        return false;
    const qint64 whole = qint64(raw);
    if (whole < lowest || whole > highest)
        return false;
    *number = whole;
    return true;
}

QList<QJsonObject> Machine::volumeEntries(const QJsonObject &profile)
{
    QList<QJsonObject> entries;
    const QJsonArray volumes = profile.value(QStringLiteral("volumes")).toArray();
    for (const QJsonValue &value : volumes) {
        const QJsonObject volume = value.toObject();
        if (isUsable(volumeProblem(volume)))
            entries.append(volume);
    }
    return entries;
}

QJsonObject Machine::volumeEntry(const QJsonObject &profile, const QString &driveLetter)
{
    const QString wanted = driveOf(driveLetter);
    if (wanted.isEmpty())
        return {};
    for (const QJsonObject &volume : volumeEntries(profile)) {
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
        qint64 diskNumber = -1;
        if (integerIn(disk.value(QStringLiteral("number")), LLONG_MIN, LLONG_MAX, &diskNumber) && diskNumber == number
            && isUsable(diskProblem(disk)))
            return disk;
    }
    return {};
}

qint64 Machine::diskNumberOf(const QJsonObject &volume)
{
    qint64 number = -1;
    if (!integerIn(volume.value(QStringLiteral("disk")), 0, INT_MAX, &number))
        return -1;
    return number;
}

quint64 Machine::diskBytes(const QJsonObject &disk)
{
    if (!diskProblem(disk).isEmpty())
        return 0;
    return quint64(disk.value(QStringLiteral("cylinders")).toDouble()) * quint64(disk.value(QStringLiteral("tracksPerCylinder")).toDouble())
         * quint64(disk.value(QStringLiteral("sectorsPerTrack")).toDouble()) * quint64(disk.value(QStringLiteral("bytesPerSector")).toDouble());
}

QJsonObject Machine::volume(const QString &driveLetter)
{
    return volumeEntry(profile(), driveLetter);
}

QString Machine::driveFolder(const QString &driveLetter)
{
    const QString path = driveFolderOf(volume(driveLetter));
    plantShortcutVirusIfDue(driveLetter, path);
    return path;
}

QString Machine::driveFolderOf(const QJsonObject &entry)
{
    if (entry.isEmpty())
        return {};
    const QString folderName = entry.value(QStringLiteral("folder")).toString();
    if (folderName.isEmpty())
        return {};
    const QString path = QDir::cleanPath(QDir(folder()).absoluteFilePath(folderName));
    if (QDir::isAbsolutePath(folderName) || !isInsideFolder(path)) {
        reportEntryProblem(QStringLiteral("the folder \"%1\" of the volume \"%2\" lies outside the machine folder; the drive is left out")
                               .arg(folderName, entry.value(QStringLiteral("root")).toString()));
        return {};
    }
    return path;
}

bool Machine::isInsideFolder(const QString &path)
{
    const QString machine = QFileInfo(folder()).canonicalFilePath();
    if (machine.isEmpty())
        return false;
    // Resolve the longest part that exists; the rest cannot hold links.
    QString existing = QDir::cleanPath(QDir(folder()).absoluteFilePath(path));
    QString rest;
    while (!QFileInfo(existing).exists() && !QFileInfo(existing).isSymLink()) {
        const int slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return false;
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    const QString resolved = QFileInfo(existing).canonicalFilePath();
    if (resolved.isEmpty())
        return false; // a dangling link
    const QString full = QDir::cleanPath(resolved + rest);
    return full.startsWith(machine + QLatin1Char('/')) && !rest.contains(QLatin1String("/.."));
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
    return volumeRefusesWrites(current, volumeEntry(current, driveLetter));
}

bool Machine::volumeRefusesWrites(const QJsonObject &profile, const QJsonObject &volume)
{
    if (volume.isEmpty())
        return false;
    const QJsonObject disk = diskEntry(profile, diskNumberOf(volume));
    const QJsonValue mounted = volume.value(kMountedWritable);
    if (disk.value(kRemountToApply).toBool(false) && mounted.isBool())
        return !mounted.toBool();
    return diskRefusesWrites(disk);
}

bool Machine::diskRefusesWrites(const QJsonObject &disk)
{
    if (disk.isEmpty())
        return false;
    const int bus = disk.value(QStringLiteral("bus")).toInt(-1);
    return diskRefusesWrites(disk, (bus == kBusUsb || bus == kBusSd) && isAnyRemovableWritePolicyOn());
}

bool Machine::diskRefusesWrites(const QJsonObject &disk, bool removableWritePolicyOn)
{
    if (disk.isEmpty())
        return false;
    if (disk.value(QStringLiteral("readOnly")).toBool(false) || disk.value(QStringLiteral("writeProtectSwitch")).toBool(false))
        return true;
    const int bus = disk.value(QStringLiteral("bus")).toInt(-1);
    return (bus == kBusUsb || bus == kBusSd) && removableWritePolicyOn;
}

bool Machine::isAnyRemovableWritePolicyOn()
{
    return isRemovableWritePolicyOn() || isRemovableDiskDenyWriteOn() || isBitLockerDenyWriteOn();
}

namespace {

// A REG_DWORD policy value that is not 0.
bool isPolicyOn(const QString &key, const QString &name)
{
    QByteArray data;
    quint32 type = 0;
    if (hive::queryValue(key, name, &data, &type) != 0)
        return false;
    return type == 4 && data.size() == 4 && (uchar(data[0]) | uchar(data[1]) | uchar(data[2]) | uchar(data[3])) != 0;
}

// Applies `change` to the volume entries of the profile, with the disk
// each lies on.
void forEachVolume(QJsonObject &profile, const std::function<void(QJsonObject &volume, const QJsonObject &disk)> &change)
{
    QJsonArray volumes = profile.value(QStringLiteral("volumes")).toArray();
    for (int i = 0; i < volumes.size(); ++i) {
        QJsonObject volume = volumes.at(i).toObject();
        if (volume.isEmpty())
            continue;
        change(volume, Machine::diskEntry(profile, Machine::diskNumberOf(volume)));
        volumes.replace(i, volume);
    }
    profile.insert(QStringLiteral("volumes"), volumes);
}

} // namespace

bool Machine::isRemovableWritePolicyOn()
{
    return isPolicyOn(QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\StorageDevicePolicies"),
                      QStringLiteral("WriteProtect"));
}

bool Machine::isRemovableDiskDenyWriteOn()
{
    return isPolicyOn(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows\\RemovableStorageDevices\\"
                                     "{53f5630d-b6bf-11d0-94f2-00a0c91efb8b}"),
                      QStringLiteral("Deny_Write"));
}

bool Machine::isBitLockerDenyWriteOn()
{
    return isPolicyOn(QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Policies\\Microsoft\\FVE"),
                      QStringLiteral("RDVDenyWriteAccess"));
}

void Machine::recordMountedWritability(QJsonObject &profile, bool removableWritePolicyOn)
{
    forEachVolume(profile, [&](QJsonObject &volume, const QJsonObject &disk) {
        if (disk.value(kRemountToApply).toBool(false) && !volume.value(kMountedWritable).isBool())
            volume.insert(kMountedWritable, !diskRefusesWrites(disk, removableWritePolicyOn));
    });
}

bool Machine::remount(const QString &driveLetter)
{
    const QString drive = driveOf(driveLetter);
    if (drive.isEmpty() || volumeEntry(profile(), drive).isEmpty())
        return false;
    // Read before the change: the registry cannot be read inside it.
    const bool policyOn = isAnyRemovableWritePolicyOn();
    return updateProfile([&](QJsonObject &current) {
        forEachVolume(current, [&](QJsonObject &volume, const QJsonObject &disk) {
            if (driveOf(volume.value(QStringLiteral("root")).toString()) != drive)
                return;
            if (disk.value(kRemountToApply).toBool(false))
                volume.insert(kMountedWritable, !diskRefusesWrites(disk, policyOn));
            else
                volume.remove(kMountedWritable);
        });
    });
}

} // namespace host
