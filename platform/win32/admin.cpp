#include "platform/admin.h"

#include "platform/win32/scoped_handle.h"
#include "platform/win32/token_groups.h"

#include <windows.h>

#include <memory>
#include <new>

namespace platform {

namespace {

// Query, duplicate and standard read rights.
constexpr DWORD kTokenAccess = TOKEN_QUERY | TOKEN_DUPLICATE | STANDARD_RIGHTS_READ;
static_assert(kTokenAccess == 0x2000A, "token access mask");

// The identifier of the built-in Administrators group, freed when it goes.
class AdministratorsSid
{
public:
    AdministratorsSid()
    {
        SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
        if (!::AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS,
                                        0, 0, 0, 0, 0, 0, &m_sid))
            m_sid = nullptr;
    }
    ~AdministratorsSid()
    {
        if (m_sid)
            ::FreeSid(m_sid);
    }
    AdministratorsSid(const AdministratorsSid &) = delete;
    AdministratorsSid &operator=(const AdministratorsSid &) = delete;

    PSID get() const { return m_sid; }

private:
    PSID m_sid = nullptr;
};

// The thread's own token when it impersonates, else the process's.
bool openCurrentToken(win32::ScopedHandle &token)
{
    if (::OpenThreadToken(::GetCurrentThread(), kTokenAccess, TRUE, token.receive()))
        return true;
    return ::OpenProcessToken(::GetCurrentProcess(), kTokenAccess, token.receive()) != 0;
}

} // namespace

bool isUserAdministrator()
{
    const AdministratorsSid administrators;
    if (!administrators.get())
        return false;

    win32::ScopedHandle token;
    if (!openCurrentToken(token))
        return false;

    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenGroups, nullptr, 0, &size);
    if (size == 0)
        return false;
    std::unique_ptr<BYTE[]> groups(new (std::nothrow) BYTE[size]());
    if (!groups)
        return false;
    if (!::GetTokenInformation(token.get(), TokenGroups, groups.get(), size, &size))
        return false;
    return win32::hasEnabledGroup(groups.get(), size, administrators.get());
}

} // namespace platform
