#include "platform/admin.h"

#include "machine/machine.h"

namespace platform {

bool isUserAdministrator()
{
    return host::Machine::isAdministrator();
}

} // namespace platform
