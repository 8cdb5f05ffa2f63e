#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace sim {

// Storage bus numbers as the machine profile stores them.
constexpr int kBusUsb = 7;
constexpr int kBusSata = 11;
constexpr int kBusSd = 12;

// "C:", from the profile's systemDirectory.
QString systemDrive();

QJsonObject diskOfDrive(const QJsonObject &profile, const QString &drive);
QStringList drivesOnDisk(const QJsonObject &profile, int number);

// Sets the disk's read-only flag in machine.json and takes the write
// permission from (or gives it back to) the folders that play its volumes,
// so that programs not running as root are refused as on the real disk.
bool setDiskReadOnly(int number, bool readOnly);

// Before a change of what disks' writability depends on (their read-only
// attribute, a write policy): volumes of "remountToApply" disks keep what
// they were mounted with until they are mounted again.
bool keepMountedWritability();

// The volume's "fileSystem", else FAT32 on USB sticks and SD cards and NTFS
// on other disks.
QString fileSystemOf(const QJsonObject &profile, const QString &drive);
quint64 diskBytes(const QJsonObject &disk);

// The Windows path of a host path inside a drive folder ("E:\\Photos"),
// else the system drive's root: a command run from outside the simulated
// drives works on the current drive of a Windows session.
QString currentWindowsPath(const QJsonObject &profile, const QString &hostPath);

// Changes the volume entry of `drive` in machine.json.
bool updateVolume(const QString &drive, const std::function<void(QJsonObject &)> &change);

// One file or folder below a drive's root.
struct DriveEntry
{
    QString hostPath;
    QString windowsPath; // "E:\Photos\holiday-001.jpg"
    bool isFolder = false;
    qint64 size = 0;
};

// Everything below `drive`'s root (or below one folder of it), parents before
// their children, in name order.
QList<DriveEntry> driveEntries(const QString &drive, const QString &hostFolder, bool recursive);

} // namespace sim
