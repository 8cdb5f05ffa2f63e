#pragma once

#include "drives/drive_record.h"

#include <QByteArray>
#include <QString>

// The work of one Write Protection press, on the operation's worker thread:
// finds the drive again, makes sure it is still the USB or SD disk it was,
// runs the disk script and judges the result by probing the drive again.
namespace write_protection {

enum class Direction { Clear, Set };

enum class Result {
    Skipped,       // nothing taken from the page: the operation did not run
    DriveChanged,  // not found again, or no longer on that removable disk: nothing done
    Reached,       // the drive is now as wanted
    NotReached,    // diskpart ran, but the drive is not as wanted
};

// Why a drive is still write-protected after clearing, most likely first.
enum class Cause { None, SystemPolicy, LockSwitch, Unknown };

struct Outcome
{
    Result result = Result::Skipped;
    Cause cause = Cause::None;
    bool writableAfter = false;  // the probe after diskpart
};

// "select disk N", CR LF, "attributes disk set|clear readonly", no final line
// break; the same bytes on every system.
QByteArray diskScript(int diskNumber, Direction direction);
// "select disk N", CR LF, "attributes disk": asks for the disk's state.
QByteArray diskQueryScript(int diskNumber);

// Whether a file can be written to the drive's root now.
bool probeWritable(const QString &driveLetter);

// Finds the drive of the list item again in the inventory and runs on it.
Outcome run(const QString &driveItemText, Direction direction);

// Runs on a record found in the inventory. `stillOnRemovableDisk` asks the
// storage stack whether the record still holds; tests of systems without
// USB drives pass their own answer.
using DiskCheck = bool (*)(const DriveRecord &record);
Outcome runFor(const DriveRecord &record, Direction direction, DiskCheck stillOnRemovableDisk);

} // namespace write_protection
