#pragma once

#include <QByteArray>
#include <QString>

namespace runner {
struct CommandOutcome;
}

// The work of one File Fixing press, on the operation's worker thread: the
// disk check before the attribute reset, as the options say, judged by what
// each command printed and by how it ended.
namespace file_fixing {

// The option states, taken from the check boxes on the interface thread; an
// option whose box is gone is neither on nor reported.
struct Options
{
    bool showHidden = false;
    bool checkFix = false;
    bool showHiddenPresent = true;
    bool checkFixPresent = true;
};

enum class Result {
    Skipped,       // nothing taken from the page: the operation did not run
    DriveNotFound, // the chosen drive is not in the inventory any more: nothing ran
    Succeeded,
    Failed,
};

// What did not work, for the message shown to the user.
enum class Failure { None, NoOption, DiskCheck, ShowFiles };

struct Outcome
{
    Result result = Result::Skipped;
    Failure failure = Failure::None;
};

// "chkdsk.exe E: /f /r /x" and "attrib.exe -h -r -s /s /d E:\*.*"; empty
// unless `driveLetter` is one letter and a colon.
QByteArray diskCheckCommand(const QString &driveLetter);
QByteArray showFilesCommand(const QString &driveLetter);

// The disk check worked when it ran to its end and printed its report (more
// than 200 characters); the attribute reset, when it ran to its end and
// printed nothing.
bool diskCheckSucceeded(const runner::CommandOutcome &outcome);
bool showFilesSucceeded(const runner::CommandOutcome &outcome);

// The statistics attribute: {"Executeresult": ..., "ShowHiddenfiles": ...,
// "CheckandFix": ...} run together from its four pieces.
QByteArray resultAttribute(bool succeeded, const Options &options);

// Finds the drive of the list item again in the inventory and runs on it.
Outcome run(const QString &driveItemText, const Options &options);
// Runs on a drive letter found in the inventory.
Outcome runFor(const QString &driveLetter, const Options &options);

} // namespace file_fixing
