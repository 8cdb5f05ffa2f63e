#include "platform/commands.h"

#include "machine/machine.h"
#include "platform/process.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {

// The simulated system commands are built into "simulators" beside the
// program (build/bin/simulators for the program and the test suites).
QString simulatorFolder()
{
    const QString program = programFilePath();
    if (program.isEmpty())
        return {};
    return QFileInfo(program).absolutePath() + QStringLiteral("/simulators");
}

} // namespace

CommandLaunch commandLaunch(const QString &commandLine)
{
    CommandLaunch launch;
    launch.arguments = QProcess::splitCommand(commandLine);
    if (launch.arguments.isEmpty())
        return launch;
    const QString word = launch.arguments.takeFirst();

    const QString simulators = simulatorFolder();
    launch.environment = QProcessEnvironment::systemEnvironment();
    QStringList path = launch.environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (!simulators.isEmpty())
        path.prepend(simulators);
    launch.environment.insert(QStringLiteral("PATH"), path.join(QLatin1Char(':')));
    // Name the machine folder even when it is the default demo machine, so
    // the child acts on the same machine as the program.
    launch.environment.insert(QStringLiteral("ORVANE_MACHINE"), host::Machine::folder());

    // The system commands exist only as simulators: a missing one must fail
    // to start, never fall through to a host program of the same name
    // (samba's "net", say).
    // "faults": {"commandsMissing": ["sc"]}: a tool the machine lacks.
    if (host::Machine::isListedFault(QStringLiteral("commandsMissing"), word))
        return launch;
    if (word.contains(QLatin1Char('/')))
        launch.program = word;
    else if (!simulators.isEmpty())
        launch.program = simulators + QLatin1Char('/') + word;
    return launch;
}

} // namespace platform
