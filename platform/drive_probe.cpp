#include "platform/drive_probe.h"

namespace platform {

QString probeFileName(int attempt)
{
    return attempt == 0 ? QStringLiteral("tmp.txt") : QStringLiteral("tmp-%1.txt").arg(attempt);
}

} // namespace platform
