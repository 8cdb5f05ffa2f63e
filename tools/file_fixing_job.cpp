#include "tools/file_fixing_job.h"

#include "stats/statistics.h"
#include "tools/drive_items.h"
#include "widgets/run_command.h"

namespace file_fixing {

namespace {

constexpr int kShortestDiskCheckReport = 200;

} // namespace

QByteArray diskCheckCommand(const QString &driveLetter)
{
    if (!drive_items::isPlainDriveLetter(driveLetter))
        return QByteArray();
    return QStringLiteral("chkdsk.exe %1 /f /r /x").arg(driveLetter).toLocal8Bit();
}

QByteArray showFilesCommand(const QString &driveLetter)
{
    if (!drive_items::isPlainDriveLetter(driveLetter))
        return QByteArray();
    return QStringLiteral("attrib.exe -h -r -s /s /d %1\\*.*").arg(driveLetter).toLocal8Bit();
}

bool diskCheckSucceeded(const runner::CommandOutcome &outcome)
{
    return outcome.endedByItself() && outcome.output.size() > kShortestDiskCheckReport;
}

bool showFilesSucceeded(const runner::CommandOutcome &outcome)
{
    return outcome.endedByItself() && outcome.output.isEmpty();
}

QByteArray resultAttribute(bool succeeded, const Options &options)
{
    QByteArray attribute = succeeded ? "{\"Executeresult\": \"Success\"," : "{\"Executeresult\": \"Null\",";
    if (options.showHiddenPresent)
        attribute += options.showHidden ? "\"ShowHiddenfiles\": \"On\"," : "\"ShowHiddenfiles\": \"Off\",";
    if (options.checkFixPresent)
        attribute += options.checkFix ? "\"CheckandFix\": \"On\"" : "\"CheckandFix\": \"Off\"";
    return attribute + '}';
}

Outcome run(const QString &driveItemText, const Options &options)
{
    ReportEvent("FileFixing", "Click_Execute", nullptr);

    return runFor(drive_items::find(driveItemText).driveLetter, options);
}

Outcome runFor(const QString &driveLetter, const Options &options)
{
    Outcome outcome;
    if (!drive_items::isPlainDriveLetter(driveLetter)) {
        outcome.result = Result::DriveNotFound;
        return outcome;
    }

    bool succeeded = false;
    outcome.failure = Failure::NoOption;
    if (options.checkFix) {
        succeeded = diskCheckSucceeded(runner::runCommandOutcome(diskCheckCommand(driveLetter).constData()));
        outcome.failure = succeeded ? Failure::None : Failure::DiskCheck;
    }
    // When both run, the attribute reset (the later command) decides.
    if (options.showHidden) {
        succeeded = showFilesSucceeded(runner::runCommandOutcome(showFilesCommand(driveLetter).constData()));
        outcome.failure = succeeded ? Failure::None : Failure::ShowFiles;
    }
    outcome.result = succeeded ? Result::Succeeded : Result::Failed;

    ReportEvent("FileFixing", "Result_Execute", resultAttribute(succeeded, options).constData());
    return outcome;
}

} // namespace file_fixing
