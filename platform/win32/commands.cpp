#include "platform/commands.h"

#include <QProcess>

namespace platform {

CommandLaunch commandLaunch(const QString &commandLine)
{
    CommandLaunch launch;
    launch.arguments = QProcess::splitCommand(commandLine);
    if (!launch.arguments.isEmpty())
        launch.program = launch.arguments.takeFirst();
    launch.environment = QProcessEnvironment::systemEnvironment();
    return launch;
}

} // namespace platform
