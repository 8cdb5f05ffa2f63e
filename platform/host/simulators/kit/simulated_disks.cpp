#include "kit/simulated_disks.h"

#include "machine/machine.h"
#include "machine/machine_transaction.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <sys/stat.h>

namespace sim {

namespace {

const QString kProfile = QStringLiteral("machine.json");
// The modes the entries of a disk's drive folders had before the disk was
// made read-only, by path relative to the machine folder, so that clearing
// gives back exactly those.
const QString kWritableModes = QStringLiteral("writable-modes.json");

// A link, or a file with a second name that may lie outside the drive (a
// hard link): both count as outside, and are never changed.
bool isOutsideEntry(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISLNK(status.st_mode)
        || (!S_ISDIR(status.st_mode) && status.st_nlink > 1);
}

// The folder and everything below it, without going through links.
QStringList treeEntries(const QString &root)
{
    QStringList paths;
    if (root.isEmpty() || QFileInfo(root).isSymLink() || !QFileInfo(root).isDir())
        return paths;
    paths.append(root);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!isOutsideEntry(path))
            paths.append(path);
    }
    return paths;
}

uint modeOf(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return uint(status.st_mode) & 07777;
}

} // namespace

QString systemDrive()
{
    const QString drive = host::Machine::driveOf(host::Machine::profile().value(QStringLiteral("systemDirectory")).toString());
    return drive.isEmpty() ? QStringLiteral("C:") : drive;
}

QJsonObject diskOfDrive(const QJsonObject &profile, const QString &drive)
{
    const QJsonObject volume = host::Machine::volumeEntry(profile, drive);
    return volume.isEmpty() ? QJsonObject() : host::Machine::diskEntry(profile, host::Machine::diskNumberOf(volume));
}

QStringList drivesOnDisk(const QJsonObject &profile, int number)
{
    QStringList drives;
    for (const QJsonObject &volume : host::Machine::volumeEntries(profile)) {
        if (host::Machine::diskNumberOf(volume) == number)
            drives.append(host::Machine::driveOf(volume.value(QStringLiteral("root")).toString()));
    }
    return drives;
}

bool setDiskReadOnly(int number, bool readOnly)
{
    return host::Machine::change([&](host::MachineTransaction &transaction) {
        QJsonObject profile;
        QJsonObject saved;
        if (!transaction.read(kProfile, &profile) || !transaction.read(kWritableModes, &saved))
            return false;
        if (host::Machine::diskEntry(profile, number).isEmpty())
            return false;
        QJsonArray disks = profile.value(QStringLiteral("disks")).toArray();
        for (int i = 0; i < disks.size(); ++i) {
            QJsonObject disk = disks.at(i).toObject();
            qint64 diskNumber = -1;
            if (!host::Machine::integerIn(disk.value(QStringLiteral("number")), number, number, &diskNumber))
                continue;
            disk.insert(QStringLiteral("readOnly"), readOnly);
            disks.replace(i, disk);
        }
        profile.insert(QStringLiteral("disks"), disks);
        transaction.write(kProfile, profile);

        const QDir machine(host::Machine::folder());
        for (const QString &drive : drivesOnDisk(profile, number)) {
            const QString root = host::Machine::driveFolderOf(host::Machine::volumeEntry(profile, drive));
            for (const QString &path : treeEntries(root)) {
                const QString relative = machine.relativeFilePath(path);
                const uint mode = modeOf(path);
                if (readOnly) {
                    if (!saved.contains(relative))
                        saved.insert(relative, int(mode));
                    transaction.setMode(relative, mode & ~uint(0222));
                } else {
                    transaction.setMode(relative, saved.contains(relative) ? uint(saved.value(relative).toInt()) : mode | S_IWUSR);
                    saved.remove(relative);
                }
            }
        }
        transaction.write(kWritableModes, saved);
        return true;
    });
}

bool keepMountedWritability()
{
    // Read before the change: the registry cannot be read inside it.
    const bool policyOn = host::Machine::isAnyRemovableWritePolicyOn();
    return host::Machine::updateProfile(
        [&](QJsonObject &profile) { host::Machine::recordMountedWritability(profile, policyOn); });
}

QString fileSystemOf(const QJsonObject &profile, const QString &drive)
{
    const QString stated = host::Machine::volumeEntry(profile, drive).value(QStringLiteral("fileSystem")).toString();
    if (!stated.isEmpty())
        return stated;
    const int bus = diskOfDrive(profile, drive).value(QStringLiteral("bus")).toInt();
    return bus == kBusUsb || bus == kBusSd ? QStringLiteral("FAT32") : QStringLiteral("NTFS");
}

quint64 diskBytes(const QJsonObject &disk)
{
    return host::Machine::diskBytes(disk);
}

QString currentWindowsPath(const QJsonObject &profile, const QString &hostPath)
{
    const QString here = QFileInfo(hostPath).canonicalFilePath();
    for (const QJsonObject &volume : host::Machine::volumeEntries(profile)) {
        const QString root = QFileInfo(host::Machine::driveFolderOf(volume)).canonicalFilePath();
        const QString drive = host::Machine::driveOf(volume.value(QStringLiteral("root")).toString());
        if (root.isEmpty() || drive.isEmpty())
            continue;
        if (here == root)
            return drive + QLatin1Char('\\');
        if (here.startsWith(root + QLatin1Char('/')))
            return drive + QLatin1Char('\\') + here.mid(root.size() + 1).replace(QLatin1Char('/'), QLatin1Char('\\'));
    }
    return systemDrive() + QLatin1Char('\\');
}

bool updateVolume(const QString &drive, const std::function<void(QJsonObject &)> &change)
{
    return host::Machine::updateProfile([&](QJsonObject &profile) {
        QJsonArray volumes = profile.value(QStringLiteral("volumes")).toArray();
        for (int i = 0; i < volumes.size(); ++i) {
            QJsonObject volume = volumes.at(i).toObject();
            if (host::Machine::driveOf(volume.value(QStringLiteral("root")).toString()) != host::Machine::driveOf(drive))
                continue;
            change(volume);
            volumes.replace(i, volume);
        }
        profile.insert(QStringLiteral("volumes"), volumes);
    });
}

QList<DriveEntry> driveEntries(const QString &drive, const QString &hostFolder, bool recursive)
{
    QList<DriveEntry> entries;
    const QString root = host::Machine::driveFolder(drive);
    if (root.isEmpty())
        return entries;
    const QDir rootDir(root);
    const QFileInfoList children = QDir(hostFolder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : children) {
        DriveEntry entry;
        entry.hostPath = info.absoluteFilePath();
        entry.windowsPath = drive + QLatin1Char('\\') + rootDir.relativeFilePath(entry.hostPath).replace(QLatin1Char('/'), QLatin1Char('\\'));
        // A link is listed as itself and never followed.
        entry.isFolder = info.isDir() && !info.isSymLink();
        entry.size = entry.isFolder || info.isSymLink() ? 0 : info.size();
        entries.append(entry);
        if (recursive && entry.isFolder)
            entries.append(driveEntries(drive, entry.hostPath, true));
    }
    return entries;
}

} // namespace sim
