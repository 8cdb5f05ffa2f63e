#include "platform/shell.h"

#include "machine/machine.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

bool shellOpen(const QString &path)
{
    const QString hostPath = host::Machine::hostPath(path);
    if (hostPath.isEmpty() || !QFileInfo::exists(hostPath))
        return false;
    if (!qEnvironmentVariableIsEmpty("ORVANE_SHELL_LOG")) {
        // Tests record what would be opened instead of starting a browser.
        return host::Machine::appendLine(QStringLiteral("shell-log.txt"), hostPath.toUtf8());
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(hostPath));
}

} // namespace platform
