#pragma once

#include "drives/drive_record.h"
#include "tools/fix_progress.h"
#include "tools/virus_cleanup.h"
#include "widgets/run_command.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The work of one File Fixing press, on the operation's worker thread: makes
// sure the drive is still the one listed, runs the disk check before the
// attribute reset, as the options say, puts back the marks of the entries
// Windows keeps hidden, and judges each step by how its command ended and
// what it printed. The outcome is plain values, for any front end.
namespace file_fixing {

// The option states, taken from the check boxes on the interface thread; an
// option whose box is gone is neither on nor reported.
struct Options
{
    bool showHidden = false;
    bool checkFix = false;
    bool showHiddenPresent = true;
    bool checkFixPresent = true;
    // Moves what a shortcut virus left into quarantine, after the reset.
    bool removeShortcuts = false;
    bool removeShortcutsPresent = false;
};

enum class Result {
    Skipped,       // nothing taken from the page: the operation did not run
    DriveNotFound, // the chosen drive is not in the inventory any more: nothing ran
    DriveChanged,  // its letter is no longer on the recorded disk and bus: nothing ran
    Succeeded,     // every chosen step did its job
    Failed,        // a chosen step did not, or no option was on
    Busy,          // another operation runs on this PC: nothing ran
};

// How one step ended.
enum class Step {
    NotChosen,
    Done,
    NotStarted,    // the command could not be started
    Crashed,
    CutOff,        // still running when the runner's bounds ran out, and closed
    OutputTooLarge, // printed past the runner's output bound, and ended
    CouldNotCheck, // chkdsk: an exit code other than 0, 1 or 2
    NoReport,      // chkdsk: ended well but printed no report (200 characters or fewer)
    Refused,       // attrib: an entry of the user's was refused, or it printed what we do not know
};

struct Outcome
{
    Result result = Result::Skipped;
    Step diskCheck = Step::NotChosen;
    Step showFiles = Step::NotChosen;
    Step cleanup = Step::NotChosen; // Refused: the drive refused writing, nothing moved
    virus_cleanup::Result cleanupResult;
    int diskCheckExitCode = -1;     // when it ended by itself
    bool localDisk = false;         // the drive is a local disk, not a USB drive or SD card
    QStringList refusedLines;       // attrib's lines that count against it
    QStringList protectedEntries;   // entries the system keeps to itself, refused as expected
    QStringList marksRestored;      // entries given back their hidden and system marks
    QStringList marksNotRestored;   // entries whose marks could not be put back
    runner::CommandRuns commands;   // the commands run, in order, with how each ended
};

// "chkdsk.exe E: /f /r /x" and "attrib.exe -h -r -s /s /d E:\*.*"; empty
// unless `driveLetter` is one letter and a colon.
QByteArray diskCheckCommand(const QString &driveLetter);
QByteArray showFilesCommand(const QString &driveLetter);
// attrib.exe +h +s "E:\Music\desktop.ini"; empty unless the path is on a
// plain drive letter and holds no quote.
QByteArray restoreMarksCommand(const QString &windowsPath);

// The disk check did its job when it ran to its end with one of chkdsk's
// exit codes for a completed check (0 no errors, 1 errors fixed, 2 clean-up
// done) and printed its report (more than 200 characters).
Step judgeDiskCheck(const runner::CommandOutcome &outcome);

// The attribute reset did its job when it ran to its end and every line it
// printed is a refusal for an entry the system keeps to itself (those go to
// `protectedEntries`); any other line goes to `refusedLines`. "File not
// found" for the whole drive means it holds nothing to reset.
Step judgeShowFiles(const runner::CommandOutcome &outcome, const QString &driveLetter,
                    QStringList *protectedEntries = nullptr, QStringList *refusedLines = nullptr);

// Entries Windows refuses even to administrators: "System Volume
// Information" in the root of a drive, and everything below it.
bool isSystemProtected(const QString &windowsPath, const QString &driveLetter);

// The entries Windows keeps hidden and marked as system: "$RECYCLE.BIN" and
// "System Volume Information" in the root, "desktop.ini" and "Thumbs.db" in
// any folder.
QStringList systemRootNames();
QStringList systemFileNames();

// The statistics attribute: {"Executeresult": ..., "ShowHiddenfiles": ...,
// "CheckandFix": ...} run together from its four pieces, then, when the
// clean-up's box is there, "Quarantined": the number of items moved.
QByteArray resultAttribute(bool succeeded, const Options &options, int quarantined = 0);

// Finds the drive of the list item again in the inventory and runs on it.
// `report`, when given, is called on this thread as each step gets on.
Outcome run(const QString &driveItemText, const Options &options, const fix_progress::Report &report = {});
// Runs on a record of the inventory, as a press does: the click event, then
// runFor() with the storage stack's answer.
Outcome run(const DriveRecord &record, const Options &options, const fix_progress::Report &report = {});

// Runs on a record found in the inventory. `stillOnSameDisk` asks the
// storage stack whether the record still holds; tests pass their own answer
// and shorter waits. Holds the operation lock while it works; when another
// operation holds it, nothing runs (Busy).
using DiskCheck = bool (*)(const DriveRecord &record);
Outcome runFor(const DriveRecord &record, const Options &options, DiskCheck stillOnSameDisk,
               const runner::CommandWaits &waits = runner::CommandWaits(), const fix_progress::Report &report = {});

} // namespace file_fixing
