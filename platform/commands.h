#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace platform {

// How one command line of the system's own tools (diskpart.exe, chkdsk.exe,
// attrib.exe, sc, net) is started as a child process.
struct CommandLaunch
{
    QString program;   // the program to start, found as the system finds it
    QStringList arguments;
    QProcessEnvironment environment;
};

// Splits `commandLine` into program and arguments the way QProcess does and
// finds the program. Windows: the real programs, found through the usual
// search. Linux: the simulated commands beside the program come first, and
// the child is told which machine folder it acts on.
CommandLaunch commandLaunch(const QString &commandLine);

} // namespace platform
