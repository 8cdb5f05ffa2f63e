#include "platform/admin.h"

#include "machine/machine.h"

#include <unistd.h>

namespace platform {

bool isUserAdministrator()
{
    const QJsonValue flag = host::Machine::profile().value(QStringLiteral("administrator"));
    if (flag.isBool())
        return flag.toBool();
    return ::geteuid() == 0;
}

} // namespace platform
