#include "tools/write_protection_job.h"

#include "drives/drive_scan.h"
#include "platform/drive_probe.h"
#include "platform/operation_lock.h"
#include "platform/registry.h"
#include "stats/statistics.h"
#include "tools/drive_items.h"
#include "widgets/run_command.h"

#include <QFile>

namespace write_protection {

namespace {

const char kScriptPath[] = "./change_attrib.txt";
const char kDiskPartCommand[] = "diskpart.exe /s change_attrib.txt";
const char kCrLf[] = "\r\n";

// Writes the script as a file of its own making, runs diskpart on it and
// removes it again. The bytes are written as they are: CR LF is in the
// script already. Nothing runs unless the whole script was written: an
// older file could hold a script for another disk, and whatever else
// stands at that name (a link, a pipe, a folder) is never written through.
platform::NewFile runDiskScript(const QByteArray &script, QString *output, runner::CommandRuns *runs)
{
    const platform::NewFile written = platform::writeNewFile(QString::fromLatin1(kScriptPath), script);
    if (written != platform::NewFile::Written)
        return written;
    const runner::CommandOutcome ran = runner::runRecorded(kDiskPartCommand, runs);
    if (output)
        *output = ran.output;
    // Removes the name; the file is the one made above.
    QFile::remove(QString::fromLatin1(kScriptPath));
    return written;
}

// A REG_DWORD policy value under HKLM that is not 0.
bool isPolicyOn(const QString &key, const QString &value)
{
    platform::RegistryKey registryKey;
    if (registryKey.open(platform::RegistryRoot::LocalMachine, key, platform::reg::kKeyRead) != platform::reg::kSuccess)
        return false;
    QByteArray data;
    quint32 type = 0;
    if (registryKey.queryValue(value, 4, &data, &type) != platform::reg::kSuccess)
        return false;
    return type == platform::reg::kTypeDword && platform::registryDwordValue(data) != 0;
}

// The policies that make removable drives read-only, checked first: while
// one holds, nothing done to the disk helps.
Cause policyCause()
{
    if (isPolicyOn(QStringLiteral("SYSTEM\\CurrentControlSet\\Control\\StorageDevicePolicies"), QStringLiteral("WriteProtect")))
        return Cause::SystemPolicy;
    if (isPolicyOn(QStringLiteral("SOFTWARE\\Policies\\Microsoft\\Windows\\RemovableStorageDevices\\"
                                  "{53f5630d-b6bf-11d0-94f2-00a0c91efb8b}"),
                   QStringLiteral("Deny_Write")))
        return Cause::RemovableDiskPolicy;
    if (isPolicyOn(QStringLiteral("SYSTEM\\CurrentControlSet\\Policies\\Microsoft\\FVE"), QStringLiteral("RDVDenyWriteAccess")))
        return Cause::BitLockerPolicy;
    return Cause::None;
}

// Why the drive still refuses writing after clearing. The lock switch is
// asked of the system, whatever language diskpart speaks; diskpart's
// English report is the last resort when the disk does not answer.
Cause causeOfProtection(int diskNumber, platform::DiskAttribute attribute, runner::CommandRuns *runs)
{
    const Cause policy = policyCause();
    if (policy != Cause::None)
        return policy;
    // With the attribute still set, the medium's answer could be that.
    if (attribute == platform::DiskAttribute::ReadOnly)
        return Cause::Unknown;
    switch (platform::mediumWritability(diskNumber)) {
    case platform::Medium::WriteProtected:
        return Cause::LockSwitch;
    case platform::Medium::Writable:
        return Cause::Unknown;
    case platform::Medium::Unknown:
        break;
    }
    QString report;
    if (runDiskScript(diskQueryScript(diskNumber), &report, runs) == platform::NewFile::Written
        && report.contains(QLatin1String("Current Read-only State : Yes")))
        return Cause::LockSwitch;
    return Cause::Unknown;
}

void reportResult(bool clearing, bool reached)
{
    if (clearing)
        ReportEvent("WriteProtection", "Result_Disable",
                    reached ? "{\"Disableresult\": \"Success\"}" : "{\"Disableresult\": \"Null\"}");
    else
        ReportEvent("WriteProtection", "Result_Enable",
                    reached ? "{\"Enableresult\": \"Success\"}" : "{\"Enableresult\": \"Null\"}");
}

} // namespace

QByteArray diskScript(int diskNumber, Direction direction)
{
    return QByteArray("select disk ") + QByteArray::number(diskNumber) + kCrLf + "attributes disk "
         + (direction == Direction::Clear ? "clear" : "set") + " readonly";
}

QByteArray diskQueryScript(int diskNumber)
{
    return QByteArray("select disk ") + QByteArray::number(diskNumber) + kCrLf + "attributes disk";
}

bool probeWritable(const QString &driveLetter)
{
    return platform::canWriteDriveRoot(driveLetter, QByteArrayLiteral("Try to write"));
}

Outcome run(const QString &driveItemText, Direction direction)
{
    return run(drive_items::find(driveItemText), direction);
}

Outcome run(const DriveRecord &record, Direction direction)
{
    const bool clearing = direction == Direction::Clear;
    ReportEvent("WriteProtection", clearing ? "Click_Disable" : "Click_Enable", nullptr);

    return runFor(record, direction, drive_scan::isStillOnRemovableDisk);
}

Outcome runFor(const DriveRecord &record, Direction direction, DiskCheck stillOnRemovableDisk)
{
    const bool clearing = direction == Direction::Clear;
    Outcome outcome;
    const platform::OperationLock lock;
    if (lock.isBusy()) {
        outcome.result = Result::Busy;
        return outcome;
    }
    if (!drive_items::isFound(record) || !drive_items::isPlainDriveLetter(record.driveLetter)
        || !stillOnRemovableDisk(record)) {
        outcome.result = Result::DriveChanged;
        return outcome;
    }

    outcome.script = runDiskScript(diskScript(record.diskNumber, direction), nullptr, &outcome.commands);
    if (outcome.script != platform::NewFile::Written) {
        outcome.writableAfter = probeWritable(record.driveLetter);
        outcome.result = Result::NotReached;
        reportResult(clearing, false);
        return outcome;
    }

    // The attribute first: when the system reads it back as it was, diskpart
    // did not change it, whatever the volume does.
    outcome.attributeAfter = platform::diskReadOnlyAttribute(record.diskNumber);
    const bool attributeReached = outcome.attributeAfter == platform::DiskAttribute::Unknown
                               || (outcome.attributeAfter == platform::DiskAttribute::ReadOnly) != clearing;
    outcome.writableAfter = probeWritable(record.driveLetter);
    if (attributeReached && outcome.writableAfter != clearing) {
        if (clearing)
            outcome.cause = causeOfProtection(record.diskNumber, outcome.attributeAfter, &outcome.commands);
        // The disk is as wanted but its volume was mounted before: mount it
        // afresh, unless a policy or the medium explains the refusal.
        const bool remountMayHelp = outcome.attributeAfter != platform::DiskAttribute::Unknown
                                 && (!clearing || outcome.cause == Cause::Unknown);
        if (remountMayHelp) {
            switch (platform::dismountVolume(record.driveLetter)) {
            case platform::Dismount::Done:
                outcome.remounted = true;
                outcome.writableAfter = probeWritable(record.driveLetter);
                break;
            case platform::Dismount::InUse:
                outcome.volumeInUse = true;
                break;
            case platform::Dismount::Failed:
                break;
            }
        }
    }

    const bool reached = attributeReached && outcome.writableAfter == clearing;
    outcome.result = reached ? Result::Reached : Result::NotReached;
    if (reached)
        outcome.cause = Cause::None;
    else if (clearing && outcome.cause == Cause::None)
        outcome.cause = causeOfProtection(record.diskNumber, outcome.attributeAfter, &outcome.commands);
    reportResult(clearing, reached);
    return outcome;
}

} // namespace write_protection
