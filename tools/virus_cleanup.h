#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The clean-up after a shortcut virus, part of a File Fixing press on its
// worker thread, and the way back: what it takes from a drive goes into a
// quarantine set on the PC, with a manifest, and can be put back.
namespace virus_cleanup {

enum class Kind { Shortcut, Script, Program, Autorun };

struct Item
{
    Kind kind = Kind::Shortcut;
    QString windowsPath; // "E:\Photos.lnk"
    QString reason;      // "shortcut runs cmd.exe", ...
};

struct Findings
{
    QList<Item> items;
    QStringList unreadableShortcuts; // damaged .lnk files: skipped
    QString blankFolder;             // a top-level folder whose name is blank or spaces ("E:\ ")
};

// Looks in the drive's root and each top-level folder for shortcuts that
// run a command interpreter or script host, or a script or program on the
// drive; the scripts and programs they run from the drive; and a root
// autorun.inf that starts something. Links are never followed and nothing
// outside the drive is ever listed.
Findings scanDrive(const QString &driveLetter);

enum class Status {
    NothingFound,
    Moved,        // every item found is in quarantine
    DriveReadOnly, // items found, none moved: the drive refuses writing
    NotAllMoved,  // some could not be moved (notMoved says which)
};

struct Result
{
    Status status = Status::NothingFound;
    int shortcuts = 0; // moved, by kind
    int scripts = 0;
    int programs = 0;
    int autoruns = 0;
    QStringList notMoved;
    QStringList unreadableShortcuts;
    QString blankFolder;
    QString setFolder; // the quarantine set made, empty when none

    int moved() const { return shortcuts + scripts + programs + autoruns; }
};

// "<common app data>/Orvane Tandry/Quarantine"; empty when unknown.
QString quarantineRoot();

// Scans the drive and moves what it found into a new set below
// `quarantineRoot` named after `now` ("2026-12-13_08-45-10"): each file is
// copied, its copy checked against the original's SHA-256, then the
// original removed. manifest.json lists each item's original path, size,
// SHA-256, reason and time.
Result cleanDrive(const QString &driveLetter, const QString &quarantineRoot, const QDateTime &now);

// One quarantine set.
struct QuarantineSet
{
    QString folder;
    QString drive;
    QDateTime time;
    QStringList originalPaths;
};

// The sets below `quarantineRoot`, newest first; folders without a
// readable manifest are left out.
QList<QuarantineSet> listSets(const QString &quarantineRoot);

enum class RestoreStatus {
    Restored,   // every item is back where it was; the set is gone
    Occupied,   // something now stands at an item's place: nothing put back
    Damaged,    // the manifest or a stored file does not match: nothing put back
    NotWritten, // the drive is gone or refused; what was put back is listed
};

struct RestoreResult
{
    RestoreStatus status = RestoreStatus::Damaged;
    QStringList occupied; // original paths where something now stands
    QStringList restored;
};

// Puts every item of the set back where it was, each created afresh
// without following links; refuses the whole set when any place is taken.
RestoreResult restoreSet(const QString &setFolder);

// The SHA-256 of a file as lower-case hex; empty when it cannot be read.
QString sha256Of(const QString &path);

} // namespace virus_cleanup
