#pragma once

#include "stored_document.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace host {

class MachineTransaction;

// The simulated Windows machine of the Linux build: a folder holding the
// profile (machine.json), the registry hive (registry.json), the drive root
// folders and the logs. Every read takes a shared lock and every change an
// exclusive one on the folder's lock file, and files are replaced
// atomically, so several processes can use one machine folder at once.
class Machine
{
public:
    // $ORVANE_MACHINE when set, otherwise the demo machine in the user's
    // state folder, created on first use.
    static QString folder();
    static QString filePath(const QString &name);
    static QString lockFilePath();
    static QString lockFilePathOf(const QString &folder);

    static QJsonObject profile();
    static bool updateProfile(const std::function<void(QJsonObject &)> &change);

    // Any JSON document of the folder ("registry.json", ...); a missing or
    // damaged file reads as an empty object, and the damage is reported
    // once on standard error.
    static QJsonObject readDocument(const QString &name);
    // False when nothing was written because the document is damaged or
    // the folder cannot be written (lastProblem() says which and why). A
    // change that changes nothing writes nothing.
    static bool updateDocument(const QString &name, const std::function<void(QJsonObject &)> &change);
    // Runs `work` as one transaction of the folder; `work` returns false to
    // give up without writing. Run again when a document it read was
    // replaced on disk meanwhile, so no change is made on a stale copy.
    static bool change(const std::function<bool(MachineTransaction &)> &work);
    // Why the last read or change of this thread failed; None when it did not.
    static MachineProblem lastProblem();

    // Appends one line to a log file of the folder; lines of several
    // processes land whole, and each is on disk when this returns.
    static bool appendLine(const QString &name, const QByteArray &line);

    // The profile's "faults" object: switches that make the machine misbehave.
    static QJsonObject faults();
    // True when the fault list `fault` names `item` (compared without case).
    static bool isListedFault(const QString &fault, const QString &item);
    // The profile's "administrator" flag; without one, whether we are root.
    static bool isAdministrator();

    // Lookups in a profile read once by the caller. Entries whose numbers
    // are out of range count as absent, and are reported once.
    // "e:", "E:\x" give "E:"; an empty text when `path` names no drive.
    static QString driveOf(const QString &path);
    static QList<QJsonObject> volumeEntries(const QJsonObject &profile);
    static QJsonObject volumeEntry(const QJsonObject &profile, const QString &driveLetter);
    static QJsonObject diskEntry(const QJsonObject &profile, qint64 number);
    // The disk number of a (valid) volume entry; -1 for a volume on no disk.
    static qint64 diskNumberOf(const QJsonObject &volume);
    // cylinders x tracksPerCylinder x sectorsPerTrack x bytesPerSector of a
    // (valid) disk entry.
    static quint64 diskBytes(const QJsonObject &disk);
    // A whole number from the profile within [lowest, highest].
    static bool integerIn(const QJsonValue &value, qint64 lowest, qint64 highest, qint64 *number);

    // The volume entry whose root is `driveLetter` ("E:" or "E:\"), empty when none.
    static QJsonObject volume(const QString &driveLetter);
    // The host folder that plays the root of a drive, empty when unknown or
    // when it does not lie inside the machine folder (reported once).
    static QString driveFolder(const QString &driveLetter);
    static QString driveFolderOf(const QJsonObject &volumeEntry);
    // Whether `path` (which need not exist) lies inside the machine folder
    // once links are resolved.
    static bool isInsideFolder(const QString &path);
    // Maps a Windows path ("E:\tmp.txt") to its host path; empty when the
    // path names no drive of the machine.
    static QString hostPath(const QString &windowsPath);
    // Whether a drive refuses writing. As a rule that is its disk's state
    // now (diskRefusesWrites). A disk with "remountToApply" keeps each of its
    // volumes as it was when mounted ("mountedWritable" of the volume) until
    // the volume is mounted again.
    static bool isDriveReadOnly(const QString &driveLetter);
    static bool volumeRefusesWrites(const QJsonObject &profile, const QJsonObject &volume);
    // Whether the medium behind a disk refuses writing now: its read-only
    // attribute, its lock switch ("writeProtectSwitch"), or, for USB and SD
    // disks, one of the system policies below.
    static bool diskRefusesWrites(const QJsonObject &disk);
    // The same with the policies already read: for use inside a change,
    // where the registry cannot be read.
    static bool diskRefusesWrites(const QJsonObject &disk, bool removableWritePolicyOn);
    // Any of the three policies below.
    static bool isAnyRemovableWritePolicyOn();
    // HKLM\SYSTEM\CurrentControlSet\Control\StorageDevicePolicies "WriteProtect"
    // is a non-zero DWORD.
    static bool isRemovableWritePolicyOn();
    // "Deny_Write" of the removable-disk policy key
    // HKLM\SOFTWARE\Policies\Microsoft\Windows\RemovableStorageDevices\{53f5630d-b6bf-11d0-94f2-00a0c91efb8b}
    // is a non-zero DWORD.
    static bool isRemovableDiskDenyWriteOn();
    // HKLM\SYSTEM\CurrentControlSet\Policies\Microsoft\FVE "RDVDenyWriteAccess"
    // is a non-zero DWORD (the machine has no BitLocker, so it holds for
    // every removable drive).
    static bool isBitLockerDenyWriteOn();

    // Before a change of what a disk's writability depends on: the volumes
    // of "remountToApply" disks that have no "mountedWritable" yet get the
    // writability they were mounted with, which the change must not alter.
    // `removableWritePolicyOn` is isAnyRemovableWritePolicyOn() as read
    // before the change.
    static void recordMountedWritability(QJsonObject &profile, bool removableWritePolicyOn);
    // Mounts the volume of `driveLetter` afresh: it takes its disk's state
    // now. False when there is no such volume or the profile cannot be
    // written.
    static bool remount(const QString &driveLetter);

    static QString demoFolder();
    // Writes a complete demo machine into `folder` (profile, registry, drives).
    static bool createDemoMachine(const QString &folder);
};

// Reads and writes whole JSON files atomically (callers hold the lock).
QJsonObject readJsonFile(const QString &path);
bool writeJsonFile(const QString &path, const QJsonObject &object);

} // namespace host
