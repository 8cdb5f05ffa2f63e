#pragma once

#include "drives/drive_record.h"

#include <QString>

#include <functional>

class QComboBox;

// How the tool pages show a drive in their lists and find it again: by the
// text "label (E:)", matched exactly against the current drive inventory.
namespace drive_items {

// "%1 (%2)" with the volume name and the drive letter, filled in one
// substitution, so a label holding "%1" or "%2" stays as written.
QString itemText(const DriveRecord &record);

// The first record of the inventory (as cached, no rescan) whose item text
// equals `text`; an empty record when none does.
DriveRecord find(const QString &text);
bool isFound(const DriveRecord &record);

// The drive of `drives` whose letter is `driveLetter` ("e:" or "E:"); an
// empty record when there is none.
DriveRecord findByLetter(const QList<DriveRecord> &drives, const QString &driveLetter);

// Which drives each page lists, and so which each operation accepts: Write
// Protection only USB drives and SD cards, File Fixing every drive but the
// system drive.
bool offeredForWriteProtection(const DriveRecord &record);
bool offeredForFileFixing(const DriveRecord &record);

// One letter and a colon ("E:"): the only form a command line is built from.
bool isPlainDriveLetter(const QString &driveLetter);

// Appends the item of every inventory record that `offered` accepts, in
// inventory order; returns whether any was appended.
bool appendItems(QComboBox *comboBox, const std::function<bool(const DriveRecord &)> &offered);

} // namespace drive_items
