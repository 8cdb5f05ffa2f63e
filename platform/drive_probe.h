#pragma once

#include <QString>

namespace platform {

// Whether a file can be written to the root of a drive ("E:"): creates a new
// file there, writes `content` and removes the file again. The file is
// always one this call created itself: "tmp.txt" when that name is free,
// otherwise another unused name, so no file, folder or link of the user's is
// ever opened, changed or removed. False when the drive refuses.
bool canWriteDriveRoot(const QString &driveLetter, const QByteArray &content);

// The names the probe tries in turn: "tmp.txt", then "tmp-1.txt", ...
QString probeFileName(int attempt);
constexpr int kProbeAttempts = 16;

} // namespace platform
