#include "platform/common_app_data.h"

#include "machine/machine.h"

namespace platform {

QString commonAppDataFolder()
{
    return host::Machine::filePath(QStringLiteral("ProgramData"));
}

} // namespace platform
