#pragma once

namespace platform {

// Makes the Windows interface font ("Segoe UI") resolve to the closest font
// the system has. Called once the application object exists.
void substituteSystemFonts();

} // namespace platform
