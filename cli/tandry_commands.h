#pragma once

#include <QStringList>

class QTextStream;

// The console program's commands: each runs the job its page runs, with its
// checks and its statistics events, and ends with one of these exit codes.
namespace tandry {

enum ExitCode {
    kReached = 0,          // the wanted state was reached or was already there
    kUsage = 1,            // wrong usage
    kNotReached = 2,
    kNoDrive = 3,          // drive not found, or not one that operation accepts
    kNotAdministrator = 4,
    kBusy = 5,             // another operation is running on this PC
};

QString helpText();
QString versionText();

// Runs the command of `arguments` (without the program name), writing its
// steps and its outcome to `out` and usage errors to `err`.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace tandry
