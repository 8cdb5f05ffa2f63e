#pragma once

#include "kit/console.h"

#include <QDateTime>
#include <QStringList>

namespace sim {

// One run of a simulated command: its arguments, its console, and its
// record in the machine folder's command-log.jsonl, one JSON object a line:
// {"time", "commandLine", "workingDirectory", "stdin", "exitCode"}. The
// record is appended when the run ends (a run that is killed leaves none).
class Invocation
{
public:
    Invocation(int argc, char **argv);

    const QStringList &arguments() const { return m_arguments; }
    Console &console() { return m_console; }
    QString commandLine() const;

    // Appends the record and returns `exitCode`, for main() to return.
    int finish(int exitCode);

private:
    QString m_program;
    QStringList m_arguments;
    QDateTime m_started;
    Console m_console;
};

} // namespace sim
