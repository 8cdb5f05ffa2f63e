#include "tools/file_fixing_job.h"

#include "drives/drive_scan.h"
#include "platform/drive_files.h"
#include "platform/operation_lock.h"
#include "stats/statistics.h"
#include "tools/drive_items.h"

#include <QDateTime>
#include <QDebug>
#include <QRegularExpression>

#include <algorithm>

namespace file_fixing {

namespace {

constexpr int kShortestDiskCheckReport = 200;
// Each entry costs one attrib run; past this many the rest keep what the
// reset left them (visible), rather than hold the worker for long.
constexpr int kMostMarksRestored = 2000;

// chkdsk's exit codes for a check that completed: no errors, errors fixed,
// clean-up done. 3 means it could not check, or errors were left.
bool isCompletedCheckCode(int exitCode)
{
    return exitCode == 0 || exitCode == 1 || exitCode == 2;
}

Step howItEnded(const runner::CommandOutcome &outcome)
{
    if (!outcome.started)
        return Step::NotStarted;
    if (outcome.crashed)
        return Step::Crashed;
    if (outcome.cutOff)
        return Step::CutOff;
    if (outcome.outputTooLarge)
        return Step::OutputTooLarge;
    return Step::Done;
}

bool isUnderOrAt(const QString &path, const QString &entry)
{
    return path.compare(entry, Qt::CaseInsensitive) == 0
        || path.startsWith(entry + QLatin1Char('\\'), Qt::CaseInsensitive);
}

// The path of attrib's "Access denied - PATH" line; empty for other lines.
QString deniedPath(const QString &line)
{
    static const QRegularExpression accessDenied(QStringLiteral("^Access denied - (.+)$"));
    return accessDenied.match(line).captured(1);
}

// The entries attrib refused: they kept their marks.
QStringList refusedEntries(const Outcome &outcome)
{
    QStringList entries = outcome.protectedEntries;
    for (const QString &line : outcome.refusedLines) {
        const QString path = deniedPath(line);
        if (!path.isEmpty())
            entries.append(path);
    }
    return entries;
}

// Gives the entries Windows keeps hidden their hidden and system marks back,
// one attrib run each, except those the reset was refused (they kept them).
void restoreSystemMarks(const QString &driveLetter, const runner::CommandWaits &waits, Outcome *outcome,
                        const fix_progress::Report &report)
{
    const QStringList refused = refusedEntries(*outcome);
    const QStringList entries =
        platform::findOnDrive(driveLetter, systemRootNames(), systemFileNames(), kMostMarksRestored);
    fix_progress::Progress progress;
    progress.step = fix_progress::Step::RestoreMarks;
    progress.marksTotal = entries.size();
    for (const QString &entry : entries) {
        if (report)
            report(progress);
        ++progress.marksDone;
        const bool keptItsMarks = std::any_of(refused.begin(), refused.end(),
                                              [&](const QString &path) { return isUnderOrAt(entry, path); });
        if (keptItsMarks)
            continue;
        const QByteArray command = restoreMarksCommand(entry);
        const runner::CommandOutcome restored =
            command.isEmpty() ? runner::CommandOutcome() : runner::runRecorded(command.constData(), &outcome->commands, waits);
        if (restored.endedByItself() && restored.output.trimmed().isEmpty()) {
            outcome->marksRestored.append(entry);
        } else {
            qWarning().noquote() << "could not mark" << entry << "hidden and system again:" << restored.output.trimmed();
            outcome->marksNotRestored.append(entry);
        }
    }
}

// The disk check's pieces, read for its stage and percent; reported when
// they change.
runner::ProgressCallback diskCheckProgress(const fix_progress::Report &report, fix_progress::Progress *progress)
{
    if (!report)
        return {};
    // The check runs with /r, which gives NTFS its five stages.
    progress->diskCheck.stages = 5;
    return [&report, progress](const QString &piece) {
        if (fix_progress::readDiskCheckPiece(piece, &progress->diskCheck) && progress->diskCheck.any())
            report(*progress);
    };
}

// attrib prints nothing for the entries it changes: only those it refused
// can be counted, bar those the system keeps to itself.
runner::ProgressCallback showFilesProgress(const fix_progress::Report &report, const QString &driveLetter,
                                           fix_progress::Progress *progress)
{
    if (!report)
        return {};
    progress->step = fix_progress::Step::ShowFiles;
    report(*progress);
    return [&report, driveLetter, progress](const QString &piece) {
        const QString entry = fix_progress::refusedEntry(piece);
        if (!entry.isEmpty() && !isSystemProtected(entry, driveLetter)) {
            ++progress->refusedEntries;
            report(*progress);
        }
    };
}

// The clean-up did its job when it moved everything it found (or found
// nothing); a drive that refused writing kept it all.
Step judgeCleanup(const virus_cleanup::Result &result)
{
    switch (result.status) {
    case virus_cleanup::Status::NothingFound:
    case virus_cleanup::Status::Moved:
        return Step::Done;
    case virus_cleanup::Status::DriveReadOnly:
    case virus_cleanup::Status::NotAllMoved:
        break;
    }
    return Step::Refused;
}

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

QByteArray restoreMarksCommand(const QString &windowsPath)
{
    if (!drive_items::isPlainDriveLetter(windowsPath.left(2)) || windowsPath.mid(2, 1) != QLatin1String("\\")
        || windowsPath.contains(QLatin1Char('"')))
        return QByteArray();
    return QStringLiteral("attrib.exe +h +s \"%1\"").arg(windowsPath).toLocal8Bit();
}

Step judgeDiskCheck(const runner::CommandOutcome &outcome)
{
    const Step ended = howItEnded(outcome);
    if (ended != Step::Done)
        return ended;
    if (!isCompletedCheckCode(outcome.exitCode))
        return Step::CouldNotCheck;
    return outcome.output.size() > kShortestDiskCheckReport ? Step::Done : Step::NoReport;
}

Step judgeShowFiles(const runner::CommandOutcome &outcome, const QString &driveLetter, QStringList *protectedEntries,
                    QStringList *refusedLines)
{
    const Step ended = howItEnded(outcome);
    if (ended != Step::Done)
        return ended;
    // attrib's exit code is not documented; its lines say what it refused.
    const QString nothingThere = QStringLiteral("File not found - %1\\*.*").arg(driveLetter);
    bool refused = false;
    for (const QString &rawLine : outcome.output.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.compare(nothingThere, Qt::CaseInsensitive) == 0)
            continue;
        const QString denied = deniedPath(line);
        if (!denied.isEmpty() && isSystemProtected(denied, driveLetter)) {
            if (protectedEntries)
                protectedEntries->append(denied);
            continue;
        }
        refused = true;
        if (refusedLines)
            refusedLines->append(line);
    }
    return refused ? Step::Refused : Step::Done;
}

bool isSystemProtected(const QString &windowsPath, const QString &driveLetter)
{
    if (!drive_items::isPlainDriveLetter(driveLetter))
        return false;
    return isUnderOrAt(windowsPath, driveLetter + QStringLiteral("\\System Volume Information"));
}

QStringList systemRootNames()
{
    return {QStringLiteral("$RECYCLE.BIN"), QStringLiteral("System Volume Information")};
}

QStringList systemFileNames()
{
    return {QStringLiteral("desktop.ini"), QStringLiteral("Thumbs.db")};
}

QByteArray resultAttribute(bool succeeded, const Options &options, int quarantined)
{
    QByteArray attribute = succeeded ? "{\"Executeresult\": \"Success\"," : "{\"Executeresult\": \"Null\",";
    if (options.showHiddenPresent)
        attribute += options.showHidden ? "\"ShowHiddenfiles\": \"On\"," : "\"ShowHiddenfiles\": \"Off\",";
    if (options.checkFixPresent)
        attribute += options.checkFix ? "\"CheckandFix\": \"On\"" : "\"CheckandFix\": \"Off\"";
    if (options.removeShortcutsPresent) {
        if (!attribute.endsWith(','))
            attribute += ',';
        attribute += "\"Quarantined\": \"" + QByteArray::number(quarantined) + '"';
    }
    return attribute + '}';
}

Outcome run(const QString &driveItemText, const Options &options, const fix_progress::Report &report)
{
    return run(drive_items::find(driveItemText), options, report);
}

Outcome run(const DriveRecord &record, const Options &options, const fix_progress::Report &report)
{
    ReportEvent("FileFixing", "Click_Execute", nullptr);

    if (!drive_items::isFound(record)) {
        Outcome outcome;
        outcome.result = Result::DriveNotFound;
        return outcome;
    }
    return runFor(record, options, drive_scan::isStillOnSameDisk, runner::CommandWaits(), report);
}

Outcome runFor(const DriveRecord &record, const Options &options, DiskCheck stillOnSameDisk,
               const runner::CommandWaits &waits, const fix_progress::Report &report)
{
    Outcome outcome;
    outcome.localDisk = record.isLocalDisk;
    const platform::OperationLock lock;
    if (lock.isBusy()) {
        outcome.result = Result::Busy;
        return outcome;
    }
    const QString driveLetter = record.driveLetter;
    if (!drive_items::isPlainDriveLetter(driveLetter)) {
        outcome.result = Result::DriveNotFound;
        return outcome;
    }
    // A stick swapped since the list was made may have given its letter to
    // another disk: nothing runs on what is there now.
    if (!stillOnSameDisk(record)) {
        outcome.result = Result::DriveChanged;
        return outcome;
    }

    if (options.checkFix) {
        fix_progress::Progress progress;
        const runner::CommandOutcome check = runner::runRecorded(diskCheckCommand(driveLetter).constData(),
                                                                 &outcome.commands, waits,
                                                                 diskCheckProgress(report, &progress));
        outcome.diskCheck = judgeDiskCheck(check);
        outcome.diskCheckExitCode = check.exitCode;
    }
    if (options.showHidden) {
        fix_progress::Progress progress;
        const runner::CommandOutcome reset = runner::runRecorded(showFilesCommand(driveLetter).constData(),
                                                                 &outcome.commands, waits,
                                                                 showFilesProgress(report, driveLetter, &progress));
        outcome.showFiles = judgeShowFiles(reset, driveLetter, &outcome.protectedEntries, &outcome.refusedLines);
        if (reset.started)
            restoreSystemMarks(driveLetter, waits, &outcome, report);
    }
    if (options.removeShortcuts) {
        outcome.cleanupResult =
            virus_cleanup::cleanDrive(driveLetter, virus_cleanup::quarantineRoot(), QDateTime::currentDateTime());
        outcome.cleanup = judgeCleanup(outcome.cleanupResult);
    }

    const bool anyChosen = options.checkFix || options.showHidden || options.removeShortcuts;
    const bool allDone = (!options.checkFix || outcome.diskCheck == Step::Done)
                      && (!options.showHidden || outcome.showFiles == Step::Done)
                      && (!options.removeShortcuts || outcome.cleanup == Step::Done);
    const bool succeeded = anyChosen && allDone;
    outcome.result = succeeded ? Result::Succeeded : Result::Failed;

    ReportEvent("FileFixing", "Result_Execute",
                resultAttribute(succeeded, options, outcome.cleanupResult.moved()).constData());
    return outcome;
}

} // namespace file_fixing
