#include "tools/write_protection_job.h"

#include "drives/drive_scan.h"
#include "platform/drive_probe.h"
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

// Writes the script, runs diskpart on it and removes it again. The bytes are
// written as they are: CR LF is in the script already. A script that could
// not be written whole is not run: the file might still hold an older
// script, for another disk.
QString runDiskScript(const QByteArray &script)
{
    QFile file(QString::fromLatin1(kScriptPath));
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(script) == script.size()
                      && file.flush();
    file.close();
    const QString output = written ? RunCommand(kDiskPartCommand) : QString();
    QFile::remove(QString::fromLatin1(kScriptPath));
    return output;
}

bool isWritePolicyOn()
{
    platform::RegistryKey key;
    if (key.open(platform::RegistryRoot::LocalMachine,
                 QStringLiteral("SYSTEM\\CurrentControlSet\\Control\\StorageDevicePolicies"),
                 platform::reg::kKeyRead) != platform::reg::kSuccess)
        return false;
    QByteArray data;
    quint32 type = 0;
    if (key.queryValue(QStringLiteral("WriteProtect"), 4, &data, &type) != platform::reg::kSuccess)
        return false;
    return type == platform::reg::kTypeDword && platform::registryDwordValue(data) != 0;
}

Cause causeOfProtection(int diskNumber)
{
    if (isWritePolicyOn())
        return Cause::SystemPolicy;
    if (runDiskScript(diskQueryScript(diskNumber)).contains(QLatin1String("Current Read-only State : Yes")))
        return Cause::LockSwitch;
    return Cause::Unknown;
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
    const bool clearing = direction == Direction::Clear;
    ReportEvent("WriteProtection", clearing ? "Click_Disable" : "Click_Enable", nullptr);

    return runFor(drive_items::find(driveItemText), direction, drive_scan::isStillOnRemovableDisk);
}

Outcome runFor(const DriveRecord &record, Direction direction, DiskCheck stillOnRemovableDisk)
{
    const bool clearing = direction == Direction::Clear;
    Outcome outcome;
    if (!drive_items::isFound(record) || !drive_items::isPlainDriveLetter(record.driveLetter)
        || !stillOnRemovableDisk(record)) {
        outcome.result = Result::DriveChanged;
        return outcome;
    }

    runDiskScript(diskScript(record.diskNumber, direction));

    outcome.writableAfter = probeWritable(record.driveLetter);
    const bool reached = outcome.writableAfter == clearing;
    outcome.result = reached ? Result::Reached : Result::NotReached;
    if (!reached && clearing)
        outcome.cause = causeOfProtection(record.diskNumber);

    if (clearing)
        ReportEvent("WriteProtection", "Result_Disable",
                    reached ? "{\"Disableresult\": \"Success\"}" : "{\"Disableresult\": \"Null\"}");
    else
        ReportEvent("WriteProtection", "Result_Enable",
                    reached ? "{\"Enableresult\": \"Success\"}" : "{\"Enableresult\": \"Null\"}");
    return outcome;
}

} // namespace write_protection
