#pragma once

#include "drives/drive_record.h"
#include "platform/new_file.h"
#include "platform/volume_control.h"
#include "widgets/run_command.h"

#include <QByteArray>
#include <QString>

// The work of one Write Protection press, on the operation's worker thread:
// finds the drive again, makes sure it is still the USB or SD disk it was,
// runs the disk script and judges the result: first by the disk's read-only
// attribute as the system reads it back, then by probing the drive. A
// volume that still behaves as before although its attribute changed is
// dismounted (never forced), so the system mounts it afresh, and probed
// again.
namespace write_protection {

enum class Direction { Clear, Set };

enum class Result {
    Skipped,       // nothing taken from the page: the operation did not run
    DriveChanged,  // not found again, or no longer on that removable disk: nothing done
    Reached,       // the drive is now as wanted
    NotReached,    // diskpart ran, but the drive is not as wanted
    Busy,          // another operation runs on this PC: nothing done
};

// Why a drive is still write-protected after clearing, most likely first.
enum class Cause {
    None,
    SystemPolicy,        // StorageDevicePolicies "WriteProtect"
    LockSwitch,          // the medium refuses (the system says so, not diskpart's words)
    Unknown,
    RemovableDiskPolicy, // RemovableStorageDevices\{53f5630d-...} "Deny_Write"
    BitLockerPolicy,     // FVE "RDVDenyWriteAccess"
};

// Plain values only, so any front end can report them.
struct Outcome
{
    Result result = Result::Skipped;
    Cause cause = Cause::None;
    bool writableAfter = false;  // the last probe
    // The disk script beside the program; anything but Written means
    // diskpart did not run.
    platform::NewFile script = platform::NewFile::Written;
    // The read-only attribute read back after diskpart.
    platform::DiskAttribute attributeAfter = platform::DiskAttribute::Unknown;
    // Whether the volume was dismounted to apply the change, and whether
    // that was refused because files are open on it.
    bool remounted = false;
    bool volumeInUse = false;
    // The commands run, in order, with how each ended.
    runner::CommandRuns commands;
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
// Runs on a record of the inventory, as a press does: the click event, then
// runFor() with the storage stack's answer.
Outcome run(const DriveRecord &record, Direction direction);

// Runs on a record found in the inventory. `stillOnRemovableDisk` asks the
// storage stack whether the record still holds; tests of systems without
// USB drives pass their own answer. Holds the operation lock while it works;
// when another operation holds it, nothing runs (Busy).
using DiskCheck = bool (*)(const DriveRecord &record);
Outcome runFor(const DriveRecord &record, Direction direction, DiskCheck stillOnRemovableDisk);

} // namespace write_protection
