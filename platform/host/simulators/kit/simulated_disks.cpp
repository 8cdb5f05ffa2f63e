#include "kit/simulated_disks.h"

#include "machine/machine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace sim {

namespace {

const QFileDevice::Permissions kAllWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;

void setWritable(const QString &path, bool writable)
{
    const QFileDevice::Permissions now = QFile::permissions(path);
    QFile::setPermissions(path, writable ? now | QFileDevice::WriteOwner | QFileDevice::WriteUser : now & ~kAllWrite);
}

void setTreeWritable(const QString &root, bool writable)
{
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return;
    setWritable(root, writable);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        setWritable(it.next(), writable);
}

} // namespace

QString systemDrive()
{
    const QString drive = host::Machine::driveOf(host::Machine::profile().value(QStringLiteral("systemDirectory")).toString());
    return drive.isEmpty() ? QStringLiteral("C:") : drive;
}

QJsonObject diskOfDrive(const QJsonObject &profile, const QString &drive)
{
    const QJsonArray volumes = profile.value(QStringLiteral("volumes")).toArray();
    for (const QJsonValue &value : volumes) {
        const QJsonObject volume = value.toObject();
        if (host::Machine::driveOf(volume.value(QStringLiteral("root")).toString()) == host::Machine::driveOf(drive))
            return host::Machine::diskEntry(profile, volume.value(QStringLiteral("disk")).toInt(-1));
    }
    return {};
}

QStringList drivesOnDisk(const QJsonObject &profile, int number)
{
    QStringList drives;
    const QJsonArray volumes = profile.value(QStringLiteral("volumes")).toArray();
    for (const QJsonValue &value : volumes) {
        const QJsonObject volume = value.toObject();
        if (volume.value(QStringLiteral("disk")).toInt(-1) == number)
            drives.append(host::Machine::driveOf(volume.value(QStringLiteral("root")).toString()));
    }
    return drives;
}

bool setDiskReadOnly(int number, bool readOnly)
{
    bool found = false;
    const bool written = host::Machine::updateProfile([&](QJsonObject &profile) {
        QJsonArray disks = profile.value(QStringLiteral("disks")).toArray();
        for (int i = 0; i < disks.size(); ++i) {
            QJsonObject disk = disks.at(i).toObject();
            if (disk.value(QStringLiteral("number")).toInt(-1) != number)
                continue;
            disk.insert(QStringLiteral("readOnly"), readOnly);
            disks.replace(i, disk);
            found = true;
        }
        profile.insert(QStringLiteral("disks"), disks);
    });
    if (!written || !found)
        return false;
    for (const QString &drive : drivesOnDisk(host::Machine::profile(), number))
        setTreeWritable(host::Machine::driveFolder(drive), !readOnly);
    return true;
}

QString fileSystemOf(const QJsonObject &profile, const QString &drive)
{
    const QString stated = host::Machine::volume(drive).value(QStringLiteral("fileSystem")).toString();
    if (!stated.isEmpty())
        return stated;
    const int bus = diskOfDrive(profile, drive).value(QStringLiteral("bus")).toInt();
    return bus == kBusUsb || bus == kBusSd ? QStringLiteral("FAT32") : QStringLiteral("NTFS");
}

quint64 diskBytes(const QJsonObject &disk)
{
    return quint64(disk.value(QStringLiteral("cylinders")).toDouble()) * quint64(disk.value(QStringLiteral("tracksPerCylinder")).toInt())
         * quint64(disk.value(QStringLiteral("sectorsPerTrack")).toInt()) * quint64(disk.value(QStringLiteral("bytesPerSector")).toInt());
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
        entry.isFolder = info.isDir();
        entry.size = entry.isFolder ? 0 : info.size();
        entries.append(entry);
        if (recursive && entry.isFolder)
            entries.append(driveEntries(drive, entry.hostPath, true));
    }
    return entries;
}

} // namespace sim
