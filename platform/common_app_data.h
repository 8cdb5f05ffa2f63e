#pragma once

#include <QString>

namespace platform {

// The machine-wide folder for application data shared by every user
// ("C:\ProgramData" on Windows; "ProgramData" inside the simulated machine's
// folder on Linux), with '/' separators. Empty when it cannot be found.
QString commonAppDataFolder();

} // namespace platform
