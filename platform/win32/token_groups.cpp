#include "platform/win32/token_groups.h"

#include <cstddef>

namespace platform {
namespace win32 {

bool hasEnabledGroup(const void *tokenGroups, DWORD size, PSID sid)
{
    constexpr DWORD kHeader = offsetof(TOKEN_GROUPS, Groups);
    if (!tokenGroups || !sid || size < kHeader)
        return false;
    const auto *groups = static_cast<const TOKEN_GROUPS *>(tokenGroups);
    const DWORD room = (size - kHeader) / sizeof(SID_AND_ATTRIBUTES);
    const DWORD count = groups->GroupCount < room ? groups->GroupCount : room;
    const SID_AND_ATTRIBUTES *entries = groups->Groups;
    for (DWORD i = 0; i < count; ++i) {
        const SID_AND_ATTRIBUTES &entry = entries[i];
        if (!entry.Sid || !::EqualSid(sid, entry.Sid))
            continue;
        if (entry.Attributes & (SE_GROUP_ENABLED_BY_DEFAULT | SE_GROUP_ENABLED))
            return true;
    }
    return false;
}

} // namespace win32
} // namespace platform
