#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The entries of a drive ("E:") with the given names, found by one walk of
// the whole drive: `rootNames` only in its root, `anywhereNames` in every
// folder. Names match without regard to case. Returns Windows paths as the
// drive spells them ("E:\Music\desktop.ini"), parents before their
// children; links and junctions are listed when their name matches but
// never followed, and folders that refuse listing are passed over. At most
// `limit` paths.
QStringList findOnDrive(const QString &driveLetter, const QStringList &rootNames, const QStringList &anywhereNames,
                        int limit);

// The folder that holds the drive's root on this system ("E:/" on Windows);
// empty when the drive is unknown.
QString driveRootFolder(const QString &driveLetter);

} // namespace platform
