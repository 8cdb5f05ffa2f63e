#pragma once

#include <QString>

namespace platform {

// Opens a drive ("E:") or a folder in the system's file browser, as the
// shell's "Open" verb does. Returns false when the shell refused.
bool shellOpen(const QString &path);

} // namespace platform
