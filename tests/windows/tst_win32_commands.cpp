// The command runner on Windows: real child processes, pipes and prompts.
// Under Wine only: diskpart.exe and chkdsk.exe are the test doubles that
// come first in the search path (WINEPATH); on a real Windows machine these
// names are the real tools, which a test must never run.

#include "widgets/run_command.h"

#include "doubles_log_file.h"

#include <QtTest>

#include <windows.h>

namespace {

// The tool that starts a child and outlives nothing: built beside the
// suites, in test-tools.
QString treeProbe()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../test-tools/tree_probe.exe"));
}

bool isRunning(DWORD pid)
{
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!process)
        return false;
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    ::CloseHandle(process);
    return running;
}

bool runsUnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

} // namespace

class TestWin32Commands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!runsUnderWine())
            QSKIP("runs only under Wine, where diskpart.exe and chkdsk.exe are test doubles");
    }

    void init()
    {
        QVERIFY(m_folder.isValid());
        m_log = QDir::toNativeSeparators(m_folder.filePath(QStringLiteral("doubles-%1.log").arg(m_runs++)));
        qputenv("ORVANE_DOUBLES_LOG", m_log.toLocal8Bit());
    }

    void cleanup()
    {
        qunsetenv("ORVANE_DOUBLES_LOG");
        // A child a failed check left behind is not left running.
        if (m_child && isRunning(m_child)) {
            HANDLE child = ::OpenProcess(PROCESS_TERMINATE, FALSE, m_child);
            if (child) {
                ::TerminateProcess(child, 1);
                ::CloseHandle(child);
            }
        }
        m_child = 0;
    }

    // The disk check asks whether to dismount; the runner answers with the
    // first choice, and the whole report comes back.
    void diskCheckPromptIsAnswered()
    {
        const QString output = RunCommand("chkdsk.exe Q: /f /r /x");
        QVERIFY2(output.contains(QLatin1String("test double")), "the chkdsk.exe double is not first in the path");
        QVERIFY(output.contains(QLatin1String("(Y/N)")));
        QVERIFY(output.contains(QLatin1String("Volume dismounted.")));
        QVERIFY(output.size() > 200);
        QCOMPARE(doublesLog(), QStringList({QStringLiteral("chkdsk.exe Q: /f /r /x"), QStringLiteral("answer: Y")}));
    }

    // The Write Protection page's call: a script in the working directory,
    // named relative to it.
    void diskPartRunsTheScript_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("report");
        QTest::newRow("set") << QByteArray("select disk 2\r\nattributes disk set readonly")
                             << QStringLiteral("Disk attributes set successfully.");
        QTest::newRow("clear") << QByteArray("select disk 3\r\nattributes disk clear readonly")
                               << QStringLiteral("Disk attributes cleared successfully.");
    }

    void diskPartRunsTheScript()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, report);

        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_folder.path()));
        QFile file(QStringLiteral("change_attrib.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        const QString output = RunCommand("diskpart.exe /s change_attrib.txt");
        QDir::setCurrent(before);

        QVERIFY(output.contains(report));
        const QStringList lines = QString::fromLatin1(script).split(QStringLiteral("\r\n"));
        QCOMPARE(doublesLog(), QStringList({QStringLiteral("diskpart.exe /s change_attrib.txt"),
                                            QStringLiteral("bytes: ") + QString::fromLatin1(script.toHex()),
                                            QStringLiteral("script: ") + lines.at(0),
                                            QStringLiteral("script: ") + lines.at(1)}));
    }

    // The File Fixing page judges the attribute reset by its silence.
    void attribPrintsNothingOnSuccess()
    {
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("drive/sub")));
        QFile file(m_folder.filePath(QStringLiteral("drive/sub/file.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QByteArray command =
            "attrib.exe -h -r -s /s /d " + QDir::toNativeSeparators(m_folder.filePath(QStringLiteral("drive"))).toLocal8Bit()
            + "\\*.*";
        QCOMPARE(RunCommand(command.constData()), QString());
    }

    // A command ended at a bound is ended with the child it started: the
    // job object it was created into goes with it.
    void commandEndsWithWhatItStarted_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<bool>("outputTooLarge");
        QTest::newRow("hangs silent") << QByteArray("hang") << false;
        QTest::newRow("prints without end") << QByteArray("print") << true;
    }

    void commandEndsWithWhatItStarted()
    {
        QFETCH(QByteArray, mode);
        QVERIFY2(QFileInfo::exists(treeProbe()), qPrintable(treeProbe()));
        const QString pidFile = m_folder.filePath(QStringLiteral("child-%1.txt").arg(m_runs));
        const QByteArray commandLine = '"' + QDir::toNativeSeparators(treeProbe()).toLocal8Bit() + "\" child \""
                                     + QDir::toNativeSeparators(pidFile).toLocal8Bit() + "\" " + mode;
        runner::CommandWaits waits{20000, 1000, 1000};
        waits.outputLimitBytes = 1024 * 1024;

        const runner::CommandOutcome outcome = runner::runCommandOutcome(commandLine.constData(), waits);
        QVERIFY(outcome.started);
        QVERIFY(!outcome.endedByItself());
        QTEST(outcome.outputTooLarge, "outputTooLarge");
        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_child = DWORD(file.readAll().trimmed().toULong());
        QVERIFY2(m_child != 0, "the command started no child");
        // The job's end is asynchronous; the child is gone once the system
        // has ended it.
        QTRY_VERIFY2_WITH_TIMEOUT(!isRunning(m_child), "the command's child outlived it", 10000);
    }

    void missingProgramGivesNoOutput()
    {
        QCOMPARE(RunCommand("no-such-program-of-orvane.exe /x"), QString());
    }

private:
    QStringList doublesLog() const { return readDoublesLog(m_log); }

    QTemporaryDir m_folder;
    QString m_log;
    int m_runs = 0;
    DWORD m_child = 0;
};

QTEST_GUILESS_MAIN(TestWin32Commands)
#include "tst_win32_commands.moc"
