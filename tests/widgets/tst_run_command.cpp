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

namespace {

// Short bounds so that a silent child costs the suite a fraction of a second.
const runner::CommandWaits kShortWaits{5000, 300, 300};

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
    void hungDiskCheckHoldsTheWorkerForOneBoundOnly();

private:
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

QTEST_GUILESS_MAIN(TestRunCommand)
#include "tst_run_command.moc"
