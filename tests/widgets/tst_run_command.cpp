#include "support/machine_fixture.h"
#include "widgets/run_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <signal.h>

#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// Short bounds so that a silent child costs the suite a fraction of a second.
const runner::CommandWaits kShortWaits{5000, 300, 300};
// For children that are never silent: no pause of a loaded machine may pass
// for the silence bound.
const runner::CommandWaits kPatientWaits{10000, 10000, 10000};

QString probePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/runner_probe");
}

// A copy of the probe under the disk check's name, which the runner treats
// as a disk check; empty when it could not be made.
QString probeAsDiskCheck(const QTemporaryDir &dir)
{
    const QString chkdsk = dir.filePath(QStringLiteral("chkdsk.exe"));
    if (!QFile::copy(probePath(), chkdsk) || !QFile::setPermissions(chkdsk, QFile::permissions(probePath())))
        return QString();
    return chkdsk;
}

QByteArray print(const QByteArray &bytes)
{
    return "print:" + bytes.toHex();
}

QByteArray commandLine(const QString &program, const QList<QByteArray> &steps)
{
    QByteArray line = '"' + QFile::encodeName(program) + '"';
    for (const QByteArray &step : steps)
        line += ' ' + step;
    return line;
}

QString runProbe(const QList<QByteArray> &steps, const runner::CommandWaits &waits = kShortWaits)
{
    return runner::runCommandWithin(commandLine(probePath(), steps).constData(), waits);
}

QByteArray quoted(const QString &path)
{
    return '\'' + QFile::encodeName(path) + '\'';
}

// A shell that starts a long sleep in the background, writes its process id
// to `pidFile`, and then runs `then`: a command whose child outlives it.
QByteArray shellLeavingAChild(const QString &pidFile, const QByteArray &then)
{
    return "/bin/sh -c \"sleep 600 & echo $! > " + quoted(pidFile) + "; " + then + '"';
}

qint64 pidIn(const QString &pidFile)
{
    QFile file(pidFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toLongLong();
}

// Running or stopped, not gone and not a zombie waiting to be collected.
bool isAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')');
    return end > 0 && line.mid(end + 2, 1) != "Z" && line.mid(end + 2, 1) != "X";
}

// The process's peak memory is set back to what it uses now; the peak
// then shows what a run added. -1 when the system does not allow it.
qint64 resetPeakMemoryKb()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return -1;
    clear.close();
    return 0;
}

qint64 statusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// What the probe received before its final sync answer, from its report.
QByteArray answersIn(const QString &output)
{
    const int at = output.lastIndexOf(QStringLiteral("ANSWERS:"));
    if (at < 0)
        return "<no report>";
    const QString hex = output.mid(at + 8).section(QLatin1Char('\r'), 0, 0);
    return QByteArray::fromHex(hex.toLatin1());
}

} // namespace

class TestRunCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void promptsAreAnsweredWithTheFirstChoice_data();
    void promptsAreAnsweredWithTheFirstChoice();
    void answerPromptIgnoresANullProcess();
    void outputIsConvertedFromTheLocalCodePage();
    void longLinesArriveInPiecesExaminedOneByOne();
    void commandThatCannotStartGivesEmptyText();
    void hungDiskCheckIsClosedAfterItsOwnBound();
    void defaultBoundsAreThoseOfTheProgram();
    void nullCommandLineGivesEmptyText();
    void silentCommandIsClosedAfterTheBounds();
    void outputBeforeSilenceIsKept();
    void diskCheckIsNotCutShortWhenSilent();
    void silentDiskCheckGetsEndOfInputInsteadOfAnAnswer();
    void outcomeTellsHowTheCommandEnded_data();
    void outcomeTellsHowTheCommandEnded();
    void progressPiecesLeaveTheOutputAsItIs_data();
    void progressPiecesLeaveTheOutputAsItIs();
    void hungDiskCheckHoldsTheWorkerForOneBoundOnly();
    void outputPastTheBoundIsNotKept_data();
    void outputPastTheBoundIsNotKept();
    void memoryStaysWithinTheOutputBound_data();
    void memoryStaysWithinTheOutputBound();
    void diskCheckPastTheBoundIsNotKilledHalfWay_data();
    void diskCheckPastTheBoundIsNotKilledHalfWay();
    void commandEndsWithEverythingItStarted_data();
    void commandEndsWithEverythingItStarted();
    void cleanup();

private:
    qint64 m_leftChild = 0;
    MachineFixture m_machine;
};

void TestRunCommand::initTestCase()
{
    QVERIFY(m_machine.isValid());
    QVERIFY2(QFileInfo(probePath()).isExecutable(), qPrintable(probePath()));
}

void TestRunCommand::promptsAreAnsweredWithTheFirstChoice_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("answers");

    QTest::newRow("Y/N") << QList<QByteArray>{"Convert lost chains to files (Y/N)? \r\n"} << QByteArray("Y\r\n");
    QTest::newRow("question mark after the choices")
        << QList<QByteArray>{"Would you like to continue (y/n) now?\r\n"} << QByteArray("y\r\n");
    QTest::newRow("question mark before the choices")
        << QList<QByteArray>{"Sure? (Yes/No/All)\r\n"} << QByteArray("Yes\r\n");
    QTest::newRow("prompt without line end") << QList<QByteArray>{"Overwrite (Yes/No)? "} << QByteArray("Yes\r\n");
    QTest::newRow("question mark without parenthesis")
        << QList<QByteArray>{"Is this Y/N? really\r\n"} << QByteArray();
    QTest::newRow("parenthesis without a later slash")
        << QList<QByteArray>{"a/b Continue (now)?\r\n"} << QByteArray();
    QTest::newRow("choices without question mark") << QList<QByteArray>{"Stage (1/5) done.\r\n"} << QByteArray();
    QTest::newRow("slash past the closing parenthesis")
        << QList<QByteArray>{"Proceed (now)? pick a/b\r\n"} << QByteArray("now)? pick a\r\n");
    QTest::newRow("empty first choice") << QList<QByteArray>{"Really (/x)?\r\n"} << QByteArray("\r\n");
    QTest::newRow("repeated prompt answered twice")
        << QList<QByteArray>{"Retry (R/A)?\r\n", "Retry (R/A)?\r\n"} << QByteArray("R\r\nR\r\n");
    QTest::newRow("search is case-sensitive on the choices")
        << QList<QByteArray>{"Keep (n/Y)?\r\n"} << QByteArray("n\r\n");
    QTest::newRow("non-ASCII choice is written as UTF-8")
        << QList<QByteArray>{"Fortfahren (J/N)? \xc3\xa4\r\n"} << QByteArray("J\r\n");
}

void TestRunCommand::promptsAreAnsweredWithTheFirstChoice()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, answers);

    QList<QByteArray> steps;
    for (const QByteArray &line : lines) {
        steps << print(line);
        // A prompt without line end must be answered before anything else
        // is printed, or it would share its read with the next line.
        if (!line.endsWith('\n'))
            steps << "readline";
    }
    steps << "sync";
    const QString output = runProbe(steps);

    QCOMPARE(answersIn(output), answers);
    QVERIFY(output.startsWith(QString::fromLocal8Bit(lines.first())));
}

void TestRunCommand::answerPromptIgnoresANullProcess()
{
    AnswerPrompt(QStringLiteral("Continue (Y/N)?"), nullptr);
    QVERIFY(true); // reaching here without a crash is the point
}

void TestRunCommand::outputIsConvertedFromTheLocalCodePage()
{
    // A German console prints in code page 850; with that as the local code
    // page the text must arrive intact, which neither UTF-8 nor Latin-1
    // decoding would give.
    QTextCodec *previous = QTextCodec::codecForLocale();
    QTextCodec *oem = QTextCodec::codecForName("IBM 850");
    QVERIFY(oem);
    const QString text = QStringLiteral("Überprüfung des Datenträgers läuft ½ ±\r\n");
    const QByteArray bytes = oem->fromUnicode(text);
    QCOMPARE(oem->toUnicode(bytes), text);

    QTextCodec::setCodecForLocale(oem);
    const QString output = runProbe({print(bytes)});
    QTextCodec::setCodecForLocale(previous);

    QCOMPARE(output, text);
}

void TestRunCommand::longLinesArriveInPiecesExaminedOneByOne()
{
    const QByteArray longLine = QByteArray(1500, 'a') + "\r\n";
    QCOMPARE(runProbe({print(longLine)}), QString::fromLatin1(longLine));

    // "?" only in the first 1023-byte piece, the choices only in the second:
    // neither piece is a prompt by itself.
    const QByteArray split = QByteArray(1000, 'x') + "?" + QByteArray(40, 'x') + "(Y/N)\r\n";
    QString output = runProbe({print(split), "sync"});
    QCOMPARE(answersIn(output), QByteArray());
    QVERIFY(output.startsWith(QString::fromLatin1(split)));

    // The whole prompt in the second piece is answered.
    const QByteArray late = QByteArray(1100, 'x') + " Continue (Y/N)?\r\n";
    output = runProbe({print(late), "sync"});
    QCOMPARE(answersIn(output), QByteArray("Y\r\n"));
}

void TestRunCommand::commandThatCannotStartGivesEmptyText()
{
    QCOMPARE(RunCommand("orvane-no-such-program.exe /s nothing.txt"), QString());
    QCOMPARE(RunCommand(""), QString());
#ifndef Q_OS_WIN
    // Only simulated system commands run, never a host program of that name.
    QCOMPARE(RunCommand("echo host programs are not run"), QString());
#endif
}

void TestRunCommand::nullCommandLineGivesEmptyText()
{
    QCOMPARE(RunCommand(nullptr), QString());
}

void TestRunCommand::silentCommandIsClosedAfterTheBounds()
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    const QString output = runProbe({"pidfile:" + QFile::encodeName(pidFile), "sleep:60000"});
    QCOMPARE(output, QString());

    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pid = file.readAll().trimmed();
    QVERIFY(!pid.isEmpty());
    QVERIFY2(!QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)), "the hung child still runs");
}

void TestRunCommand::outputBeforeSilenceIsKept()
{
    QCOMPARE(runProbe({print("working...\r\n"), "sleep:60000"}), QStringLiteral("working...\r\n"));
}

void TestRunCommand::diskCheckIsNotCutShortWhenSilent()
{
    // The same probe under the disk check's name stays silent for several
    // output bounds and still ends normally, with all its output.
    QTemporaryDir dir;
    const QString chkdsk = probeAsDiskCheck(dir);
    QVERIFY(!chkdsk.isEmpty());

    const runner::CommandWaits waits{5000, 100, 100};
    const QString output = runner::runCommandWithin(
        commandLine(chkdsk, {print("Stage 4: Looking for bad clusters ...\r\n"), "sleep:700",
                             print("File data verification completed.\r\n")})
            .constData(),
        waits);
    QCOMPARE(output, QStringLiteral("Stage 4: Looking for bad clusters ...\r\nFile data verification completed.\r\n"));
}

void TestRunCommand::hungDiskCheckIsClosedAfterItsOwnBound()
{
    QTemporaryDir dir;
    const QString chkdsk = probeAsDiskCheck(dir);
    QVERIFY(!chkdsk.isEmpty());
    const QString pidFile = dir.filePath(QStringLiteral("pid"));

    runner::CommandWaits waits{5000, 100, 100};
    waits.diskCheckSilenceMs = 600;
    const QString output = runner::runCommandWithin(
        commandLine(chkdsk, {"pidfile:" + QFile::encodeName(pidFile), print("Stage 4 ...\r\n"), "sleep:60000"})
            .constData(),
        waits);
    QCOMPARE(output, QStringLiteral("Stage 4 ...\r\n"));
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pid = file.readAll().trimmed();
    QVERIFY(!pid.isEmpty());
    QVERIFY2(!QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)), "the hung check still runs");
}

void TestRunCommand::defaultBoundsAreThoseOfTheProgram()
{
    const runner::CommandWaits waits;
    QCOMPARE(waits.startMs, 30000);
    QCOMPARE(waits.outputMs, 30000);
    QCOMPARE(waits.finishMs, 30000);
    QVERIFY(waits.diskCheckSilenceMs > waits.outputMs);
}

void TestRunCommand::silentDiskCheckGetsEndOfInputInsteadOfAnAnswer()
{
    QTemporaryDir dir;
    const QString chkdsk = probeAsDiskCheck(dir);
    QVERIFY(!chkdsk.isEmpty());

    const QString output = runner::runCommandWithin(
        commandLine(chkdsk, {print("Dismount the volume first? Y or N\r\n"), "readline"}).constData(), kShortWaits);
    QCOMPARE(output, QStringLiteral("Dismount the volume first? Y or N\r\nEOF\r\n"));
}

void TestRunCommand::outcomeTellsHowTheCommandEnded_data()
{
    QTest::addColumn<QByteArray>("commandLine");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("cutOff");
    QTest::addColumn<bool>("crashed");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("endedByItself");

    const QByteArray probe = '"' + QFile::encodeName(probePath()) + '"';
    QTest::newRow("ends normally") << probe + ' ' + print("done\r\n") << "done\r\n" << true << false << false << 0 << true;
    QTest::newRow("exit code kept") << probe + " exit:3" << "" << true << false << false << 3 << true;
    QTest::newRow("crash") << probe + ' ' + print("half\r\n") + " crash" << "half\r\n" << true << false << true << -1 << false;
    QTest::newRow("cut off by the bounds") << probe + " sleep:60000" << "" << true << true << false << -1 << false;
    QTest::newRow("cannot start") << QByteArray("orvane-no-such-program.exe /f") << "" << false << false << false << -1
                                  << false;
}

void TestRunCommand::outcomeTellsHowTheCommandEnded()
{
    QFETCH(QByteArray, commandLine);
    QFETCH(QString, output);
    const runner::CommandOutcome outcome = runner::runCommandOutcome(commandLine.constData(), kShortWaits);
    QCOMPARE(outcome.output, output);
    QTEST(outcome.started, "started");
    QTEST(outcome.cutOff, "cutOff");
    QTEST(outcome.crashed, "crashed");
    QTEST(outcome.exitCode, "exitCode");
    QTEST(outcome.endedByItself(), "endedByItself");
    // The plain text result is the same output.
    QCOMPARE(runner::runCommandWithin(commandLine.constData(), kShortWaits), output);
}

// Each piece goes to the progress callback as it arrives, cut at CR and
// LF, across reads too; what the runner returns is the same as without one.
void TestRunCommand::progressPiecesLeaveTheOutputAsItIs_data()
{
    QTest::addColumn<QList<QByteArray>>("steps");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("output");

    const QByteArray percent1("Progress: 1 of 4 done; Stage:  25%; Total:   5%; ETA:   0:00:09 .  ");
    const QByteArray percent2("Progress: 2 of 4 done; Stage:  50%; Total:  10%; ETA:   0:00:08 .. ");
    QTest::newRow("lines by CR LF") << QList<QByteArray>{print("Stage 1: Examining basic file system structure ...\r\n"
                                                               "  256 file records processed.\r\n")}
                                    << QStringList{"Stage 1: Examining basic file system structure ...",
                                                   "  256 file records processed."}
                                    << "Stage 1: Examining basic file system structure ...\r\n"
                                       "  256 file records processed.\r\n";
    QTest::newRow("lines by LF") << QList<QByteArray>{print("one\ntwo\n")} << QStringList{"one", "two"}
                                 << "one\ntwo\n";
    QTest::newRow("percent rewritten by CR")
        << QList<QByteArray>{print("Stage 2: Examining file name linkage ...\r\n"), print(percent1 + '\r'), "sleep:30",
                             print(percent2 + '\r'), print(QByteArray(68, ' ') + '\r' + "Index verification completed.\r\n")}
        << QStringList{"Stage 2: Examining file name linkage ...", QString::fromLatin1(percent1),
                       QString::fromLatin1(percent2), QString(68, QLatin1Char(' ')), "Index verification completed."}
        << QString::fromLatin1("Stage 2: Examining file name linkage ...\r\n" + percent1 + '\r' + percent2 + '\r'
                               + QByteArray(68, ' ') + '\r' + "Index verification completed.\r\n");
    QTest::newRow("split across reads")
        << QList<QByteArray>{print(percent1.left(20)), "sleep:30", print(percent1.mid(20) + "\r" + percent2.left(5)),
                             "sleep:30", print(percent2.mid(5) + "\r\n")}
        << QStringList{QString::fromLatin1(percent1), QString::fromLatin1(percent2)}
        << QString::fromLatin1(percent1 + '\r' + percent2 + "\r\n");
    QTest::newRow("CR and LF in two reads") << QList<QByteArray>{print("a\r"), "sleep:30", print("\nb\r\n")}
                                            << QStringList{"a", "b"} << "a\r\nb\r\n";
    QTest::newRow("unended last piece") << QList<QByteArray>{print("done\r\nno line end")}
                                        << QStringList{"done", "no line end"} << "done\r\nno line end";
    QTest::newRow("prompt still answered")
        << QList<QByteArray>{print("Convert lost chains to files (Y/N)? "), "readline"}
        << QStringList{"Convert lost chains to files (Y/N)? GOT:590d0a"}
        << "Convert lost chains to files (Y/N)? GOT:590d0a\r\n";
}

void TestRunCommand::progressPiecesLeaveTheOutputAsItIs()
{
    QFETCH(QList<QByteArray>, steps);
    QFETCH(QString, output);
    const QByteArray line = commandLine(probePath(), steps);
    QStringList pieces;
    const runner::CommandOutcome outcome = runner::runCommandOutcome(
        line.constData(), kPatientWaits, [&pieces](const QString &piece) { pieces.append(piece); });
    QVERIFY(outcome.endedByItself());
    QCOMPARE(outcome.output, output);
    QTEST(pieces, "pieces");
    QCOMPARE(runner::runCommandWithin(line.constData(), kPatientWaits), output);
}

// The silence bound of a disk check is one bound, counted from its last
// output: the wait for its end does not start another one.
void TestRunCommand::hungDiskCheckHoldsTheWorkerForOneBoundOnly()
{
    QTemporaryDir dir;
    const QString chkdsk = probeAsDiskCheck(dir);
    QVERIFY(!chkdsk.isEmpty());

    runner::CommandWaits waits{5000, 100, 100};
    waits.diskCheckSilenceMs = 2000;
    QElapsedTimer held;
    held.start();
    const runner::CommandOutcome outcome = runner::runCommandOutcome(
        commandLine(chkdsk, {print("Stage 1 ...\r\n"), "sleep:60000"}).constData(), waits);
    const qint64 elapsed = held.elapsed();
    QVERIFY(outcome.cutOff);
    QVERIFY(!outcome.endedByItself());
    QCOMPARE(outcome.output, QStringLiteral("Stage 1 ...\r\n"));
    // Two bounds (4 s and more) would mean a second wait after the first.
    QVERIFY2(elapsed >= 2000 && elapsed < 3500, qPrintable(QString::number(elapsed)));
}

void TestRunCommand::cleanup()
{
    // A child a failed check left behind is not left to the machine.
    if (m_leftChild > 0 && isAlive(m_leftChild)) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(m_leftChild));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "sleep")
            ::kill(pid_t(m_leftChild), SIGKILL);
    }
    m_leftChild = 0;
}

void TestRunCommand::outputPastTheBoundIsNotKept_data()
{
    QTest::addColumn<QList<QByteArray>>("steps");
    QTest::addColumn<QByteArray>("keptStart");
    QTest::addColumn<qint64>("keptBytes");
    QTest::addColumn<bool>("tooLarge");

    const qint64 bound = OutputCapture::kDefaultLimitBytes;
    const QByteArray line = "Stage 1: Examining basic file system structure ...\r\n";
    QTest::newRow("lines without end") << QList<QByteArray>{"forever:" + line.toHex()} << line << bound << true;
    QTest::newRow("one line without end") << QList<QByteArray>{"forever:78"} << QByteArray("xxxx") << bound << true;
    QTest::newRow("prompts without end, never reading an answer")
        << QList<QByteArray>{"forever:" + QByteArray("Continue (Y/N)? ").toHex()} << QByteArray("Continue (Y/N)? ")
        << bound << true;
    QTest::newRow("a report after a NUL byte without end")
        << QList<QByteArray>{print("Report\r\n"), "forever:00c3a4"} << QByteArray("Report\r\n") << -1LL << true;
    QTest::newRow("exactly the bound, then the end")
        << QList<QByteArray>{"repeat:78:" + QByteArray::number(bound), "exit:0"} << QByteArray("xxxx") << bound << false;
    QTest::newRow("one byte past the bound, then the end")
        << QList<QByteArray>{"repeat:78:" + QByteArray::number(bound + 1), "exit:0"} << QByteArray("xxxx") << bound
        << true;
    QTest::newRow("far past the bound on the error channel only")
        << QList<QByteArray>{print("done\r\n"), "stderr", "repeat:65:" + QByteArray::number(4 * bound)}
        << QByteArray("done\r\n") << 6LL << false;
}

void TestRunCommand::outputPastTheBoundIsNotKept()
{
    QFETCH(QList<QByteArray>, steps);
    QFETCH(QByteArray, keptStart);
    QFETCH(qint64, keptBytes);
    QFETCH(bool, tooLarge);

    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    steps.prepend("pidfile:" + QFile::encodeName(pidFile));
    const runner::CommandOutcome outcome =
        runner::runCommandOutcome(commandLine(probePath(), steps).constData(), kPatientWaits);

    QCOMPARE(outcome.outputTooLarge, tooLarge);
    QVERIFY(outcome.started);
    QCOMPARE(outcome.endedByItself(), !tooLarge);
    if (tooLarge)
        QCOMPARE(outcome.exitCode, -1);
    else
        QCOMPARE(outcome.exitCode, 0);
    QVERIFY(outcome.output.startsWith(QString::fromLatin1(keptStart)));
    // Without NUL bytes and beyond ASCII, every kept byte is one character.
    if (keptBytes >= 0)
        QCOMPARE(qint64(outcome.output.size()), keptBytes);
    else
        QVERIFY(qint64(outcome.output.size()) <= OutputCapture::kDefaultLimitBytes);
    QVERIFY2(!isAlive(pidIn(pidFile)), "the command still runs");
}

void TestRunCommand::memoryStaysWithinTheOutputBound_data()
{
    QTest::addColumn<QList<QByteArray>>("steps");
    const QByteArray eightBounds = QByteArray::number(8 * OutputCapture::kDefaultLimitBytes);
    QTest::newRow("standard output") << QList<QByteArray>{"repeat:78:" + eightBounds};
    QTest::newRow("one long line of multi-byte text")
        << QList<QByteArray>{"repeat:c3a4:" + QByteArray::number(4 * OutputCapture::kDefaultLimitBytes)};
    QTest::newRow("error channel") << QList<QByteArray>{"stderr", "repeat:78:" + eightBounds};
}

// A finite flood of eight bounds, so that a runner without its bound fails
// here rather than exhausting the machine.
void TestRunCommand::memoryStaysWithinTheOutputBound()
{
    QFETCH(QList<QByteArray>, steps);
#ifdef ORVANE_ADDRESS_SANITIZER
    QSKIP("the address sanitizer keeps freed blocks resident; the plain build measures the memory");
#endif
    if (resetPeakMemoryKb() < 0)
        QSKIP("the peak memory of a process cannot be reset here (/proc/self/clear_refs)");
    const qint64 before = statusKb("VmRSS");
    QVERIFY(before > 0);

    runner::CommandOutcome outcome = runner::runCommandOutcome(commandLine(probePath(), steps).constData(), kPatientWaits);
    const qint64 peak = statusKb("VmHWM");
    QVERIFY(qint64(outcome.output.size()) <= OutputCapture::kDefaultLimitBytes);
    outcome = runner::CommandOutcome();

    // The kept text (two bytes a character) and the reads in flight; eight
    // bounds of output would need eight times as much.
    const qint64 allowedKb = 3 * OutputCapture::kDefaultLimitBytes / 1024;
    QVERIFY2(peak - before < allowedKb,
             qPrintable(QStringLiteral("grew by %1 KiB, allowed %2 KiB").arg(peak - before).arg(allowedKb)));
}

// Past the output bound a disk check, which must not be stopped half-way
// through a repair, keeps running unkept for its own bound, then is ended.
void TestRunCommand::diskCheckPastTheBoundIsNotKilledHalfWay_data()
{
    QTest::addColumn<QList<QByteArray>>("steps");
    QTest::addColumn<int>("diskCheckMs");
    QTest::addColumn<int>("exitCode");

    const QByteArray pastTheBound = "repeat:78:" + QByteArray::number(OutputCapture::kDefaultLimitBytes + 4096);
    QTest::newRow("ends by itself after the bound")
        << QList<QByteArray>{pastTheBound, "sleep:300", print("Windows has made corrections to the file system.\r\n"),
                             "exit:1"}
        << 60000 << 1;
    QTest::newRow("prints without end") << QList<QByteArray>{"forever:" + print("Progress: 1 of 9 done\r").mid(6)}
                                        << 600 << -1;
}

void TestRunCommand::diskCheckPastTheBoundIsNotKilledHalfWay()
{
    QFETCH(QList<QByteArray>, steps);
    QFETCH(int, diskCheckMs);

    QTemporaryDir dir;
    const QString chkdsk = probeAsDiskCheck(dir);
    QVERIFY(!chkdsk.isEmpty());
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    steps.prepend("pidfile:" + QFile::encodeName(pidFile));
    runner::CommandWaits waits = kPatientWaits;
    waits.outputMs = 200;
    waits.diskCheckSilenceMs = diskCheckMs;

    const runner::CommandOutcome outcome = runner::runCommandOutcome(commandLine(chkdsk, steps).constData(), waits);
    QVERIFY(outcome.outputTooLarge);
    QVERIFY(!outcome.endedByItself());
    QCOMPARE(qint64(outcome.output.size()), OutputCapture::kDefaultLimitBytes);
    // The exit code of a check that ended by itself; none for one the
    // runner ended.
    QTEST(outcome.exitCode, "exitCode");
    QVERIFY2(!isAlive(pidIn(pidFile)), "the check still runs");
}

void TestRunCommand::commandEndsWithEverythingItStarted_data()
{
    QTest::addColumn<QByteArray>("then");
    QTest::addColumn<bool>("endedByItself");

    QTest::newRow("hangs silent: ended at the silence bound") << QByteArray("exec sleep 600") << false;
    QTest::newRow("prints without end: ended at the output bound")
        << QByteArray("exec ") + quoted(probePath()) + " forever:78" << false;
    QTest::newRow("ends by itself, its child still running") << QByteArray("echo done") << true;
}

void TestRunCommand::commandEndsWithEverythingItStarted()
{
    QFETCH(QByteArray, then);

    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    // Only the silent row waits for the silence bound.
    const runner::CommandOutcome outcome =
        runner::runCommandOutcome(shellLeavingAChild(pidFile, then).constData(), {10000, 1000, 1000});
    QVERIFY(outcome.started);
    QTEST(outcome.endedByItself(), "endedByItself");
    m_leftChild = pidIn(pidFile);
    QVERIFY2(m_leftChild > 0, "the shell started no child");
    // The kill is sent before the runner returns; the child is gone once
    // the system has delivered it.
    QTRY_VERIFY2_WITH_TIMEOUT(!isAlive(m_leftChild), "the command's child outlived it", 10000);
}

QTEST_GUILESS_MAIN(TestRunCommand)
#include "tst_run_command.moc"
