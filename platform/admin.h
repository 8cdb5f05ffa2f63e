#pragma once

namespace platform {

// True when the current user runs with an enabled membership in the
// built-in Administrators group.
bool isUserAdministrator();

} // namespace platform
