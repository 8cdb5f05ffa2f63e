#include "widgets/run_command.h"

#include "platform/commands.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <cstring>

namespace {

constexpr int kLineBufferSize = 1024;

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

} // namespace

void AnswerPrompt(const QString &line, QProcess *process)
{
    if (!process)
        return;
    if (!line.contains(QLatin1Char('?')))
        return;
    const int open = line.indexOf(QLatin1Char('('));
    if (open < 0)
        return;
    const int slash = line.indexOf(QLatin1Char('/'), open + 1);
    if (slash < 0)
        return;
    const QString answer = line.mid(open + 1, slash - open - 1) + QStringLiteral("\r\n");
    process->write(answer.toUtf8());
}

namespace runner {

bool isDiskCheck(const QString &program)
{
    return QFileInfo(program).completeBaseName().compare(QLatin1String("chkdsk"), Qt::CaseInsensitive) == 0;
}

CommandOutcome runOnWithOutcome(QProcess &process, const QByteArray &commandLine, Prompts prompts,
                                const CommandWaits &waits)
{
    CommandOutcome outcome;
    const platform::CommandLaunch launch = platform::commandLaunch(QString::fromLocal8Bit(commandLine));
    if (launch.program.isEmpty())
        return outcome;
    const bool patient = isDiskCheck(launch.program);

    process.setProcessEnvironment(launch.environment);
    process.start(launch.program, launch.arguments, QIODevice::ReadWrite);
    outcome.started = process.waitForStarted(waits.startMs);

    QElapsedTimer silence;
    silence.start();
    char buffer[kLineBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    while (waitForOutput(process, waits, patient, silence)) {
        while (process.readLine(buffer, kLineBufferSize) > 0) {
            const QString line = QString::fromLocal8Bit(buffer);
            outcome.output.append(line);
            std::memset(buffer, 0, sizeof buffer);
            silence.restart();
            if (prompts == Prompts::Answer)
                AnswerPrompt(line, &process);
        }
    }

    waitForEnd(process, waits, patient, silence);
    outcome.cutOff = outcome.started && process.state() != QProcess::NotRunning;
    process.close();
    if (outcome.started && !outcome.cutOff) {
        outcome.crashed = process.exitStatus() == QProcess::CrashExit;
        outcome.exitCode = outcome.crashed ? -1 : process.exitCode();
    }
    return outcome;
}

QString runOn(QProcess &process, const QByteArray &commandLine, Prompts prompts, const CommandWaits &waits)
{
    return runOnWithOutcome(process, commandLine, prompts, waits).output;
}

CommandOutcome runCommandOutcome(const char *commandLine, const CommandWaits &waits)
{
    if (!commandLine)
        return CommandOutcome();
    QProcess process;
    return runOnWithOutcome(process, QByteArray(commandLine), Prompts::Answer, waits);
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
