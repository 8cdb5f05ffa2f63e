// Starts the real program as separate processes on simulated machines and
// drives its windows on the X display (Xvfb in the test run) with xdotool.
#include "support/event_log.h"
#include "support/machine_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kTitle = QStringLiteral("^Orvane Tandry Beta$");

QStringList xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList visibleWindows(qint64 pid)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(pid), QStringLiteral("--name"), kTitle});
}

// Waits for a visible window of the process and returns its id.
QString waitForWindow(qint64 pid, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QStringList windows = visibleWindows(pid);
        if (!windows.isEmpty())
            return windows.first();
        QTest::qWait(200);
    }
    return {};
}

QSize windowSize(const QString &window)
{
    // "Geometry: 660x500"
    for (const QString &line : xdotool({QStringLiteral("getwindowgeometry"), window})) {
        const int at = line.indexOf(QStringLiteral("Geometry: "));
        if (at >= 0) {
            const QStringList parts = line.mid(at + 10).trimmed().split(QLatin1Char('x'));
            if (parts.size() == 2)
                return QSize(parts.at(0).toInt(), parts.at(1).toInt());
        }
    }
    return {};
}

// Presses Enter on the box until its process ends: a key sent before the
// freshly mapped box has settled its focus is lost.
bool dismissBox(QProcess &process, const QString &window)
{
    for (int attempt = 0; attempt < 30; ++attempt) {
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), window, QStringLiteral("Return")});
        if (process.waitForFinished(500))
            return true;
    }
    return false;
}

class Program
{
public:
    explicit Program(const QStringList &arguments = {}, const QString &workingDirectory = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(workingDirectory.isEmpty() ? QDir::tempPath() : workingDirectory);
        // A loaded machine can refuse a display connection now and then;
        // that is the test bed's fault, not the program's: start again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/OrvaneTandry"), arguments);
            if (!m_process.waitForFinished(1500))
                break;
            const QByteArray errors = m_process.readAllStandardError();
            if (!errors.contains("could not connect to display"))
                break;
            qWarning("display refused the connection; starting again");
        }
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QProcess &process() { return m_process; }
    qint64 pid() const { return m_process.processId(); }
    bool finished(int timeoutMs = 15000) { return m_process.waitForFinished(timeoutMs); }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
};

// Exit codes as a Linux parent sees them (the low byte).
int exitByte(int code)
{
    return code & 0xff;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (scripts/test runs the suites under Xvfb)");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QFAIL("xdotool is missing: scripts/deps installs it");
    }

    void withoutAdministratorRightsEndsWithMinusTwo()
    {
        MachineFixture machine;
        machine.setProfileEntry(QStringLiteral("administrator"), false);
        Program program;
        const QString box = waitForWindow(program.pid());
        QVERIFY2(!box.isEmpty(), "the refusal box did not appear");
        QCOMPARE(windowSize(box), QSize(380, 180));
        QVERIFY(dismissBox(program.process(), box));
        QCOMPARE(program.process().exitCode(), exitByte(-2));
    }

    void aSecondStartEndsWithMinusOne()
    {
        MachineFixture machine;
        EventLog log;
        Program first;
        const QString window = waitForWindow(first.pid());
        QVERIFY2(!window.isEmpty(), "the main window did not appear");
        QCOMPARE(windowSize(window), QSize(660, 500));

        Program second;
        const QString box = waitForWindow(second.pid());
        QVERIFY2(!box.isEmpty(), "the second start showed no refusal box");
        QCOMPARE(windowSize(box), QSize(380, 180));
        QVERIFY(dismissBox(second.process(), box));
        QCOMPARE(second.process().exitCode(), exitByte(-1));
        QVERIFY(first.running());
        QCOMPARE(visibleWindows(first.pid()), QStringList{window});
        // Both instances reported their start, the refused one too.
        QCOMPARE(log.withActivity(QStringLiteral("Info_Start")), QList<QJsonObject>() << eventOf("WriteProtection", "Info_Start")
                                                    << eventOf("WriteProtection", "Info_Start"));
    }

    void twoMachinesDoNotSeeEachOther()
    {
        MachineFixture one;
        Program first;
        QVERIFY(!waitForWindow(first.pid()).isEmpty());
        MachineFixture two; // now ORVANE_MACHINE names the second machine
        Program second;
        const QString window = waitForWindow(second.pid());
        QVERIFY(!window.isEmpty());
        QCOMPARE(windowSize(window), QSize(660, 500));
        QVERIFY(first.running() && second.running());
    }

    void startedElsewhereWorksInItsOwnFolder()
    {
        MachineFixture machine;
        QTemporaryDir elsewhere;
        Program program({}, elsewhere.path());
        QVERIFY(!waitForWindow(program.pid()).isEmpty());
        const QString cwd = QFileInfo(QStringLiteral("/proc/%1/cwd").arg(program.pid())).symLinkTarget();
        QCOMPARE(QDir(cwd).canonicalPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    }

    void autostartWord_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("windowShown");
        QTest::newRow("autostart") << QStringList{QStringLiteral("autostart")} << false;
        QTest::newRow("capitals") << QStringList{QStringLiteral("AUTOSTART")} << true;
        QTest::newRow("second argument") << QStringList{QStringLiteral("x"), QStringLiteral("autostart")} << true;
    }

    void autostartWord()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, windowShown);
        MachineFixture machine;
        Program program(arguments);
        const QString window = waitForWindow(program.pid(), windowShown ? 20000 : 3000);
        QCOMPARE(!window.isEmpty(), windowShown);
        QVERIFY(program.running()); // without a window it lives on in the tray
    }
};

// The suite only drives the program's windows and needs no display of its
// own. Run by hand it would otherwise connect to the X server itself, and
// then a refusal box could end before it was seen when another test had
// run first; headless, every test meets the same display whatever ran
// before and however the suite is started.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgram test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_program.moc"
