#include "widgets/run_command.h"

#include "platform/commands.h"
#include "platform/process_tree.h"
#include "widgets/output_capture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <vector>

namespace {

// Waits for more output. A disk check that goes quiet may be deep in a
// repair, and killing it then can leave the volume damaged, so it is waited
// for much longer, one bounded wait after another, until it has said nothing
// for the disk check's own bound, counted from its last output. A check that
// went quiet because it waits for an answer we could not give gets the end
// of its input instead, which ends the question without harming the volume.
bool waitForOutput(QProcess &process, const runner::CommandWaits &waits, bool patient, const QElapsedTimer &silence)
{
    if (process.waitForReadyRead(waits.outputMs))
        return true;
    if (!patient || process.state() != QProcess::Running)
        return false;
    process.closeWriteChannel();
    while (process.state() == QProcess::Running && silence.elapsed() < waits.diskCheckSilenceMs) {
        const int slice = int(qMin<qint64>(waits.outputMs, waits.diskCheckSilenceMs - silence.elapsed()));
        if (process.waitForReadyRead(qMax(slice, 1)))
            return true;
    }
    return false;
}

// The wait for the end. A disk check shares its one silence bound with the
// wait for output: what that wait used up is not given again here.
void waitForEnd(QProcess &process, const runner::CommandWaits &waits, bool patient, const QElapsedTimer &silence)
{
    if (!patient) {
        process.waitForFinished(waits.finishMs);
        return;
    }
    while (process.state() == QProcess::Running && silence.elapsed() < waits.diskCheckSilenceMs) {
        const int slice = int(qMin<qint64>(waits.finishMs, waits.diskCheckSilenceMs - silence.elapsed()));
        process.waitForFinished(qMax(slice, 1));
    }
}

// A disk check past the output bound is not killed at once, since killing
// it half-way through a repair can damage the volume. Its input is closed
// (a question then ends), what it prints is read and thrown away, and it is
// given the disk check's own bound, counted from here, to end by itself.
void discardUntilEnd(QProcess &process, const runner::CommandWaits &waits)
{
    process.closeWriteChannel();
    QElapsedTimer since;
    since.start();
    std::vector<char> sink(64 * 1024);
    while (process.state() == QProcess::Running && since.elapsed() < waits.diskCheckSilenceMs) {
        const int slice = int(qMin<qint64>(waits.outputMs, waits.diskCheckSilenceMs - since.elapsed()));
        process.waitForReadyRead(qMax(slice, 1));
        while (process.read(sink.data(), qint64(sink.size())) > 0) {
        }
    }
}

} // namespace

void AnswerPrompt(const QString &line, QProcess *process)
{
    if (!process)
        return;
    const QString answer = PromptAnswer(line);
    if (!answer.isNull())
        process->write(answer.toUtf8());
}

namespace runner {

bool isDiskCheck(const QString &program)
{
    return QFileInfo(program).completeBaseName().compare(QLatin1String("chkdsk"), Qt::CaseInsensitive) == 0;
}

CommandOutcome runOnWithOutcome(platform::TreeProcess &process, const QByteArray &commandLine, Prompts prompts,
                                const CommandWaits &waits, const ProgressCallback &progress)
{
    CommandOutcome outcome;
    const platform::CommandLaunch launch = platform::commandLaunch(QString::fromLocal8Bit(commandLine));
    if (launch.program.isEmpty())
        return outcome;
    const bool patient = isDiskCheck(launch.program);

    process.setProcessEnvironment(launch.environment);
    // Nothing reads the error channel; kept, it would grow without bound
    // under a command that complains without end.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startTree(launch.program, launch.arguments, QIODevice::ReadWrite);
    outcome.started = process.waitForStarted(waits.startMs);

    QElapsedTimer silence;
    silence.start();
    OutputCapture capture({}, waits.outputLimitBytes);
    if (prompts == Prompts::Answer)
        capture = OutputCapture([&process](const QString &piece) { AnswerPrompt(piece, &process); },
                                waits.outputLimitBytes);
    ProgressPieces pieces(progress);
    // Everything that has arrived is taken at once; the capture cuts it into
    // the same pieces a line-by-line read would.
    std::vector<char> arrived;
    while (!capture.overflowed() && waitForOutput(process, waits, patient, silence)) {
        const qint64 available = process.bytesAvailable();
        if (available <= 0)
            continue;
        if (arrived.size() < size_t(available))
            arrived.resize(size_t(available));
        const qint64 read = process.read(arrived.data(), available);
        if (read > 0) {
            // Only what the capture keeps is shown as progress.
            const qint64 kept = capture.keptBytes();
            capture.take(arrived.data(), read);
            pieces.take(arrived.data(), capture.keptBytes() - kept);
            silence.restart();
        }
    }
    pieces.finish();
    outcome.output = capture.takeText();

    bool endedByRunner = false;
    if (capture.overflowed()) {
        // Past the output bound: ended like a command that outlasted its
        // waits, with all it started.
        outcome.outputTooLarge = true;
        if (patient)
            discardUntilEnd(process, waits);
        // Whether it is still running or has just ended, any other command
        // is ended here; its end is the runner's, not its own.
        endedByRunner = !patient || process.state() != QProcess::NotRunning;
    } else {
        waitForEnd(process, waits, patient, silence);
        outcome.cutOff = outcome.started && process.state() != QProcess::NotRunning;
        endedByRunner = outcome.cutOff;
    }
    if (endedByRunner) {
        process.endTree();
        process.waitForFinished(waits.finishMs);
    }
    process.close();
    if (outcome.started && !endedByRunner) {
        outcome.crashed = process.exitStatus() == QProcess::CrashExit;
        outcome.exitCode = outcome.crashed ? -1 : process.exitCode();
    }
    return outcome;
}

QString runOn(platform::TreeProcess &process, const QByteArray &commandLine, Prompts prompts,
              const CommandWaits &waits)
{
    return runOnWithOutcome(process, commandLine, prompts, waits).output;
}

CommandOutcome runCommandOutcome(const char *commandLine, const CommandWaits &waits, const ProgressCallback &progress)
{
    if (!commandLine)
        return CommandOutcome();
    platform::TreeProcess process;
    return runOnWithOutcome(process, QByteArray(commandLine), Prompts::Answer, waits, progress);
}

CommandRun commandRunOf(const QByteArray &commandLine, const CommandOutcome &outcome)
{
    CommandRun run;
    run.commandLine = QString::fromLocal8Bit(commandLine);
    run.endedByItself = outcome.endedByItself();
    run.exitCode = outcome.exitCode;
    return run;
}

CommandOutcome runRecorded(const char *commandLine, CommandRuns *runs, const CommandWaits &waits,
                           const ProgressCallback &progress)
{
    const CommandOutcome outcome = runCommandOutcome(commandLine, waits, progress);
    if (runs && commandLine)
        runs->append(commandRunOf(QByteArray(commandLine), outcome));
    return outcome;
}

QString runCommandWithin(const char *commandLine, const CommandWaits &waits)
{
    return runCommandOutcome(commandLine, waits).output;
}

} // namespace runner

QString RunCommand(const char *commandLine)
{
    return runner::runCommandWithin(commandLine, runner::CommandWaits());
}
