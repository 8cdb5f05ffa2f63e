#pragma once

#include <windows.h>

namespace platform {
namespace win32 {

// Walks a TOKEN_GROUPS block of `size` bytes, as GetTokenInformation fills
// it, and answers whether `sid` is one of its groups with the "enabled by
// default" (0x2) or "enabled" (0x4) attribute. A deny-only membership does
// not count. Entries that would lie beyond `size` are not read.
bool hasEnabledGroup(const void *tokenGroups, DWORD size, PSID sid);

} // namespace win32
} // namespace platform
