#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

namespace host {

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

    static QJsonObject profile();
    static bool updateProfile(const std::function<void(QJsonObject &)> &change);

    // Any JSON document of the folder ("registry.json", ...); a missing or
    // damaged file reads as an empty object.
    static QJsonObject readDocument(const QString &name);
    static bool updateDocument(const QString &name, const std::function<void(QJsonObject &)> &change);

    // Appends one line to a log file of the folder; lines of several
    // processes land whole, and each is on disk when this returns.
    static bool appendLine(const QString &name, const QByteArray &line);

    // The profile's "faults" object: switches that make the machine misbehave.
    static QJsonObject faults();
    // True when the fault list `fault` names `item` (compared without case).
    static bool isListedFault(const QString &fault, const QString &item);
    // The profile's "administrator" flag; without one, whether we are root.
    static bool isAdministrator();

    // Lookups in a profile read once by the caller.
    // "e:", "E:\x" give "E:"; an empty text when `path` names no drive.
    static QString driveOf(const QString &path);
    static QJsonObject volumeEntry(const QJsonObject &profile, const QString &driveLetter);
    static QJsonObject diskEntry(const QJsonObject &profile, qint64 number);

    // The volume entry whose root is `driveLetter` ("E:" or "E:\"), empty when none.
    static QJsonObject volume(const QString &driveLetter);
    // The host folder that plays the root of a drive, empty when unknown.
    static QString driveFolder(const QString &driveLetter);
    // Maps a Windows path ("E:\tmp.txt") to its host path; empty when the
    // path names no drive of the machine.
    static QString hostPath(const QString &windowsPath);
    // Whether the medium behind a drive refuses writing: its disk's read-only
    // attribute, its lock switch ("writeProtectSwitch"), or, for USB and SD
    // disks, the system policy StorageDevicePolicies "WriteProtect".
    static bool isDriveReadOnly(const QString &driveLetter);
    static bool diskRefusesWrites(const QJsonObject &disk);
    // HKLM\SYSTEM\CurrentControlSet\Control\StorageDevicePolicies "WriteProtect"
    // is a non-zero DWORD.
    static bool isRemovableWritePolicyOn();

    static QString demoFolder();
    // Writes a complete demo machine into `folder` (profile, registry, drives).
    static bool createDemoMachine(const QString &folder);
};

// Reads and writes whole JSON files atomically (callers hold the lock).
QJsonObject readJsonFile(const QString &path);
bool writeJsonFile(const QString &path, const QJsonObject &object);

} // namespace host
