#include "platform/fonts.h"

namespace platform {

// Windows has "Segoe UI" itself.
void substituteSystemFonts()
{
}

} // namespace platform
