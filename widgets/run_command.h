#pragma once

#include "widgets/output_capture.h"
#include "widgets/progress_pieces.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QProcess;
namespace platform {
class TreeProcess;
}

// Runs one command line as a child process and returns everything it
// printed, answering its yes/no prompts with the first choice. Every wait is
// bounded by 30 s, except that a silent disk check is given much longer
// before it is cut short, and at most 16 MiB of output is kept (see
// runner::CommandWaits). A command ended at a bound is ended with everything
// it started. A null command line returns an empty text at once.
// Runs on the calling thread; the pages call it from their worker.
QString RunCommand(const char *commandLine);

// If `line` is a prompt ("?" somewhere, then a "(" and later a "/"), writes
// the text between the "(" and the "/" plus CR LF to the process's input.
void AnswerPrompt(const QString &line, QProcess *process);

namespace runner {

// The bounds of RunCommand's waits and of the output it keeps. The program
// always uses these defaults; the test suites pass shorter ones to
// runCommandWithin.
struct CommandWaits
{
    int startMs = 30000;
    int outputMs = 30000;
    int finishMs = 30000;
    // A disk check is given this long without a single line of output (it
    // prints its progress as it goes) before it counts as hung and is
    // closed, so not even a hung check holds the worker for good. One bound,
    // counted from its last output, covering the wait for its end as well.
    int diskCheckSilenceMs = 30 * 60 * 1000;
    // Output past this many bytes is not kept: the command is ended there,
    // with everything it started, and its outcome says so. A disk check is
    // not killed half-way: it is given diskCheckSilenceMs from there to end
    // by itself, its further output thrown away. Far more than any report
    // of the system's tools; it keeps a command that prints without end
    // from using up the program's memory.
    qint64 outputLimitBytes = OutputCapture::kDefaultLimitBytes;
};

enum class Prompts { Answer, Ignore };

// What RunCommand printed, and how the command ended. A caller that judges a
// command looks at both: a command that could not start, crashed or was cut
// off by the bounds has failed, whatever it printed.
struct CommandOutcome
{
    QString output;
    bool started = false;
    bool cutOff = false;  // still running when the bounds ran out; closed by the runner
    bool crashed = false;
    bool outputTooLarge = false; // printed past the output bound; output cut there, the command ended
    int exitCode = -1;    // valid when it was not ended by the runner

    bool endedByItself() const { return started && !cutOff && !crashed && !outputTooLarge; }
};

// Called on the runner's thread with each piece of output as it arrives,
// cut at every CR and LF (see ProgressPieces); for a front end that shows a
// command's progress. The output returned is the same with or without it.
using ProgressCallback = ProgressPieces::Callback;

// RunCommand with its outcome; `waits` shorter only in tests.
CommandOutcome runCommandOutcome(const char *commandLine, const CommandWaits &waits = CommandWaits(),
                                 const ProgressCallback &progress = {});

// One command a job ran and how it ended, kept in the job's outcome for the
// front ends that show what was run (the console program's report).
struct CommandRun
{
    QString commandLine;
    int exitCode = -1;          // valid when it ended by itself
    bool endedByItself = false;
};
using CommandRuns = QList<CommandRun>;

CommandRun commandRunOf(const QByteArray &commandLine, const CommandOutcome &outcome);
// runCommandOutcome, with the run appended to `runs` when given.
CommandOutcome runRecorded(const char *commandLine, CommandRuns *runs, const CommandWaits &waits = CommandWaits(),
                           const ProgressCallback &progress = {});

// Starts `commandLine` on `process` (owned by the caller, not yet started),
// collects its output line by line as RunCommand does, waits for its end and
// closes it. Answers prompts only when asked to. The process is a tree
// process so that a command ended at a bound leaves nothing running.
QString runOn(platform::TreeProcess &process, const QByteArray &commandLine, Prompts prompts, const CommandWaits &waits);
CommandOutcome runOnWithOutcome(platform::TreeProcess &process, const QByteArray &commandLine, Prompts prompts,
                                const CommandWaits &waits, const ProgressCallback &progress = {});

// RunCommand with other bounds; for tests.
QString runCommandWithin(const char *commandLine, const CommandWaits &waits);

// True for the file system check, which must not be stopped half-way.
bool isDiskCheck(const QString &program);

} // namespace runner
