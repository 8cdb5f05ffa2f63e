#pragma once

#include <QJsonObject>
#include <QString>

namespace sim {

// What every NTFS volume holds in its root, as Windows keeps it:
// "System Volume Information" (restore points, the indexer's data), whose
// access list admits only the SYSTEM account, so that even an administrator
// is refused any change to it or a look inside; and "$RECYCLE.BIN". Both
// carry the hidden and system marks.
namespace ntfs {

const QString kSystemVolumeInformation = QStringLiteral("System Volume Information");
const QString kRecycleBin = QStringLiteral("$RECYCLE.BIN");

// Makes the two folders in the root of `drive` when it is an NTFS volume
// and they are missing, and gives a folder without attributes of its own
// the hidden and system marks. Nothing is made through a link, outside the
// machine folder, or on a disk that refuses writes.
void ensureSystemEntries(const QString &drive);

// Whether Windows refuses every access to `windowsPath` ("D:\\System Volume
// Information", or anything below it) on the volume of its drive.
bool isAccessDenied(const QJsonObject &profile, const QString &windowsPath);

} // namespace ntfs
} // namespace sim
