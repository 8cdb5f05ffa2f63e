// Starts the real program as separate processes on simulated machines and
// drives its windows on the X display (Xvfb in the test run) with xdotool,
// with trayer as the desktop's notification area. Each check says what it
// verifies in the machine folder and in the events file.
#include "support/event_log.h"
#include "support/machine_fixture.h"
#include "window_close_request.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kTitle = QStringLiteral("^Orvane Tandry Beta$");
const QString kSplashTitle = QStringLiteral("^Orvane Tandry$");

QStringList xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// --all: xdotool's search matches any one criterion unless told otherwise.
QStringList visibleWindows(qint64 pid, const QString &title = kTitle)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(pid), QStringLiteral("--name"), title});
}

// Waits for a visible window of the process and returns its id.
QString waitForWindow(qint64 pid, int timeoutMs = 20000, const QString &title = kTitle)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QStringList windows = visibleWindows(pid, title);
        if (!windows.isEmpty())
            return windows.first();
        QTest::qWait(100);
    }
    return {};
}

bool waitUntilNoWindow(qint64 pid, int timeoutMs = 20000, const QString &title = kTitle)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (visibleWindows(pid, title).isEmpty())
            return true;
        QTest::qWait(100);
    }
    return false;
}

// Every visible window of the process, named or not (menus, icons).
QStringList anyVisibleWindows(qint64 pid)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(pid)});
}

// Clicks `button` (1 left, 3 right) at a point of the window.
void clickInWindow(const QString &window, const QPoint &at, int button = 1)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
             QString::number(at.y()), QStringLiteral("click"), QString::number(button)});
}

// trayer as the notification area, for as long as the object lives.
class TrayHost
{
public:
    TrayHost()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("trayer"),
                        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                         QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"),
                         QStringLiteral("24"), QStringLiteral("--SetDockType"), QStringLiteral("false")});
        QElapsedTimer timer;
        timer.start();
        while (m_panel.isEmpty() && timer.elapsed() < 10000 && m_process.state() != QProcess::NotRunning) {
            const QStringList panels = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                                                QString::number(m_process.processId()), QStringLiteral("--name"),
                                                QStringLiteral("^panel$")});
            if (!panels.isEmpty())
                m_panel = panels.first();
            else
                QTest::qWait(100);
        }
    }
    ~TrayHost()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    bool isRunning() const { return !m_panel.isEmpty() && m_process.state() == QProcess::Running; }

    // The process's window embedded in the tray host (its icon), or empty.
    QString iconOf(qint64 pid) const
    {
        QProcess tree;
        tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), m_panel});
        tree.waitForFinished(10000);
        const QString embedded = QString::fromLatin1(tree.readAllStandardOutput());
        // By process only: the icon's window answers no name search.
        const QStringList windows = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                                             QString::number(pid)});
        for (const QString &window : windows) {
            const QString hex = QStringLiteral("0x") + QString::number(window.toULong(), 16) + QLatin1Char(' ');
            if (embedded.contains(hex))
                return window;
        }
        return {};
    }

    QString waitForIconOf(qint64 pid, int timeoutMs = 20000) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            const QString icon = iconOf(pid);
            if (!icon.isEmpty())
                return icon;
            QTest::qWait(100);
        }
        return {};
    }

private:
    QProcess m_process;
    QString m_panel;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The events without their attributes, "Window/Activity" each.
QStringList eventNames(const EventLog &log)
{
    QStringList names;
    for (const QJsonObject &event : log.events())
        names.append(event.value(QStringLiteral("Window")).toString() + QLatin1Char('/')
                     + event.value(QStringLiteral("Activity")).toString());
    return names;
}

const QString kDemoUsbReport =
    QStringLiteral("{\"USBinfo\": {\"USB2\": [KingstonDataTraveler 3.0PMAP, 14.65 GB],\"USB3\": [SD SC32G8.0, 29.72 GB]}}");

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
    bool ended = false;
    for (int attempt = 0; attempt < 30 && !ended; ++attempt) {
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), window, QStringLiteral("Return")});
        ended = process.waitForFinished(500);
    }
    // A box that goes between the key's press and release leaves the key
    // held on the display, and its repeats would answer the next box.
    xdotool({QStringLiteral("keyup"), QStringLiteral("Return")});
    return ended;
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

// Opens the icon's menu with the right button and clicks its last entry,
// until the program ends: a click that reaches a menu still settling after
// its mapping is lost, so the menu is opened again.
bool chooseLastMenuEntry(Program &program, const QString &icon)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QStringList before = anyVisibleWindows(program.pid());
        clickInWindow(icon, QPoint(5, 5), 3);
        QString menu;
        QElapsedTimer timer;
        timer.start();
        while (menu.isEmpty() && timer.elapsed() < 10000) {
            for (const QString &candidate : anyVisibleWindows(program.pid())) {
                if (!before.contains(candidate))
                    menu = candidate;
            }
            QTest::qWait(100);
        }
        if (menu.isEmpty())
            continue;
        QTest::qWait(200 * (attempt + 1));
        const QSize menuSize = windowSize(menu);
        clickInWindow(menu, QPoint(menuSize.width() / 2, menuSize.height() - 8));
        if (program.finished(3000))
            return true;
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")}); // a menu left open
    }
    return false;
}

// Exit codes as a Linux parent sees them (the low byte).
int exitByte(int code)
{
    return code & 0xff;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT
    QScopedPointer<TrayHost> m_tray;

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (scripts/test runs the suites under Xvfb)");
        for (const char *tool : {"xdotool", "trayer", "xwininfo"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 is missing: scripts/deps installs it").arg(QLatin1String(tool))));
        }
        // A desktop with a notification area, as users have: without one the
        // program minimizes instead of hiding.
        m_tray.reset(new TrayHost);
        QVERIFY2(m_tray->isRunning(), "trayer did not start");
    }

    void cleanupTestCase() { m_tray.reset(); }

    // Machine folder: machine.json left as it was, nothing run (no
    // command-log.jsonl). Events: the start, then nothing: no scan, no report.
    void withoutAdministratorRightsEndsWithMinusTwo()
    {
        MachineFixture machine;
        machine.setProfileEntry(QStringLiteral("administrator"), false);
        const QByteArray profileBefore = fileBytes(machine.path(QStringLiteral("machine.json")));
        EventLog log;
        Program program;
        const QString box = waitForWindow(program.pid());
        QVERIFY2(!box.isEmpty(), "the refusal box did not appear");
        QCOMPARE(windowSize(box), QSize(380, 180));
        QVERIFY(dismissBox(program.process(), box));
        QCOMPARE(program.process().exitCode(), exitByte(-2));
        QCOMPARE(eventNames(log), QStringList{QStringLiteral("WriteProtection/Info_Start")});
        QCOMPARE(fileBytes(machine.path(QStringLiteral("machine.json"))), profileBefore);
        QVERIFY(!QFile::exists(machine.path(QStringLiteral("command-log.jsonl"))));
    }

    // Machine folder: the first instance's lock holds (locks/ has its file),
    // machine.json unchanged. Events: both starts, one scan report (the
    // first's; the refused start scans nothing).
    void aSecondStartEndsWithMinusOne()
    {
        MachineFixture machine;
        EventLog log;
        Program first;
        const QString window = waitForWindow(first.pid());
        QVERIFY2(!window.isEmpty(), "the main window did not appear");
        QCOMPARE(windowSize(window), QSize(660, 500));
        const QByteArray profileBefore = fileBytes(machine.path(QStringLiteral("machine.json")));
        QVERIFY(!QDir(machine.path(QStringLiteral("locks"))).entryList(QDir::Files).isEmpty());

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
        QCOMPARE(log.withActivity(QStringLiteral("Info_USBinfo")).size(), 1);
        QCOMPARE(fileBytes(machine.path(QStringLiteral("machine.json"))), profileBefore);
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

    // Machine folder: untouched. Events: the start and the scan's report,
    // whether or not the window opens.
    void autostartWord()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, windowShown);
        MachineFixture machine;
        EventLog log;
        Program program(arguments);
        const QString window = waitForWindow(program.pid(), windowShown ? 20000 : 3000);
        QCOMPARE(!window.isEmpty(), windowShown);
        QVERIFY(program.running());
        // Without a window the program lives on as an icon in the tray host.
        if (!windowShown)
            QVERIFY2(!m_tray->waitForIconOf(program.pid()).isEmpty(), "no icon in the notification area");
        QCOMPARE(eventNames(log), (QStringList{QStringLiteral("WriteProtection/Info_Start"),
                                               QStringLiteral("WriteProtection/Info_USBinfo")}));
        QCOMPARE(log.withActivity(QStringLiteral("Info_USBinfo")).first().value(QStringLiteral("Attribute")).toString(),
                 kDemoUsbReport);
    }

    // Start-up, closing to the tray and coming back through the icon with a
    // drive plugged in meanwhile. Machine folder: machine.json is only read
    // (the added drive stays as the test wrote it). Events: start, report,
    // the close from the selected page "WriteProtection", the tray's
    // "Show", and a second report naming the new stick.
    void startUpCloseToTheTrayAndBackWithANewDrive()
    {
        MachineFixture machine;
        // Slow devices keep the splash up long enough to be seen.
        machine.setProfileEntry(QStringLiteral("faults"), QJsonObject{{QStringLiteral("deviceDelayMs"), 400}});
        EventLog log;
        Program program;
        QVERIFY2(!waitForWindow(program.pid(), 20000, kSplashTitle).isEmpty(), "no splash at start-up");
        QVERIFY(visibleWindows(program.pid()).isEmpty()); // the window waits for the scan
        const QString window = waitForWindow(program.pid());
        QVERIFY2(!window.isEmpty(), "the main window did not appear");
        QVERIFY(waitUntilNoWindow(program.pid(), 5000, kSplashTitle));
        QCOMPARE(windowSize(window), QSize(660, 500));
        QCOMPARE(eventNames(log), (QStringList{QStringLiteral("WriteProtection/Info_Start"),
                                               QStringLiteral("WriteProtection/Info_USBinfo")}));

        // The close button: the window goes, the program stays in the tray.
        QVERIFY(sendWindowCloseRequest(window.toULong()));
        QVERIFY2(waitUntilNoWindow(program.pid()), "the window stayed after its close button");
        QVERIFY(program.running());
        const QString icon = m_tray->waitForIconOf(program.pid());
        QVERIFY2(!icon.isEmpty(), "no icon in the notification area after closing");
        // The page selected at start-up is the one the close reports.
        QCOMPARE(log.withActivity(QStringLiteral("Click_Close")),
                 QList<QJsonObject>() << eventOf("WriteProtection", "Click_Close"));

        // A 32 GB SanDisk stick arrives as G: while the program is hidden.
        QJsonObject profile = machine.profile();
        QJsonArray disks = profile.value(QStringLiteral("disks")).toArray();
        disks.append(QJsonObject{{QStringLiteral("number"), 5}, {QStringLiteral("bus"), 7},
                                 {QStringLiteral("vendor"), QStringLiteral("SanDisk ")},
                                 {QStringLiteral("product"), QStringLiteral("Ultra Fit")},
                                 {QStringLiteral("revision"), QStringLiteral("1.00")},
                                 {QStringLiteral("cylinders"), 3824}, {QStringLiteral("tracksPerCylinder"), 255},
                                 {QStringLiteral("sectorsPerTrack"), 63}, {QStringLiteral("bytesPerSector"), 512},
                                 {QStringLiteral("readOnly"), false}});
        QJsonArray volumes = profile.value(QStringLiteral("volumes")).toArray();
        volumes.append(QJsonObject{{QStringLiteral("root"), QStringLiteral("G:\\")},
                                   {QStringLiteral("label"), QStringLiteral("STICK")}, {QStringLiteral("disk"), 5},
                                   {QStringLiteral("folder"), QStringLiteral("drives/G")}});
        profile.insert(QStringLiteral("disks"), disks);
        profile.insert(QStringLiteral("volumes"), volumes);
        QVERIFY(QDir(machine.folder()).mkpath(QStringLiteral("drives/G")));
        machine.setProfile(profile);
        const QByteArray profileWritten = fileBytes(machine.path(QStringLiteral("machine.json")));

        // A click on the icon: the splash scans again, then the window.
        clickInWindow(icon, QPoint(5, 5));
        QVERIFY2(!waitForWindow(program.pid(), 20000, kSplashTitle).isEmpty(), "no splash after the tray click");
        const QString shown = waitForWindow(program.pid());
        QVERIFY2(!shown.isEmpty(), "the window did not come back");
        QVERIFY(waitUntilNoWindow(program.pid(), 5000, kSplashTitle));
        QCOMPARE(windowSize(shown), QSize(660, 500));
        QCOMPARE(eventNames(log), (QStringList{QStringLiteral("WriteProtection/Info_Start"),
                                               QStringLiteral("WriteProtection/Info_USBinfo"),
                                               QStringLiteral("WriteProtection/Click_Close"),
                                               QStringLiteral("Tray/Click_Show"),
                                               QStringLiteral("WriteProtection/Info_USBinfo")}));
        QCOMPARE(log.events().last().value(QStringLiteral("Attribute")).toString(),
                 QString(kDemoUsbReport).replace(QStringLiteral("}}"),
                                                 QStringLiteral(",\"USB5\": [SanDisk Ultra Fit1.00, 29.29 GB]}}")));
        QCOMPARE(fileBytes(machine.path(QStringLiteral("machine.json"))), profileWritten);
    }

    // "Exit" in the tray menu of a program started at login. Machine folder:
    // the single-instance lock goes with the program (a new start is not
    // refused). Events: start, report, the tray's "Exit".
    void trayExitEndsWithZero()
    {
        MachineFixture machine;
        EventLog log;
        Program program({QStringLiteral("autostart")});
        const QString icon = m_tray->waitForIconOf(program.pid());
        QVERIFY2(!icon.isEmpty(), "no icon in the notification area");
        QVERIFY(visibleWindows(program.pid()).isEmpty());

        // The right button opens the menu: "Show", a separator, "Exit".
        QVERIFY2(chooseLastMenuEntry(program, icon), "the program did not end after Exit");
        QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process().exitCode(), 0);
        QCOMPARE(eventNames(log), (QStringList{QStringLiteral("WriteProtection/Info_Start"),
                                               QStringLiteral("WriteProtection/Info_USBinfo"),
                                               QStringLiteral("Tray/Click_Exit")}));

        Program again;
        QVERIFY2(!waitForWindow(again.pid()).isEmpty(), "a start after Exit was refused");
        QCOMPARE(windowSize(waitForWindow(again.pid())), QSize(660, 500));
    }
};

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
