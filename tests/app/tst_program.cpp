// Starts the real program as separate processes on simulated machines and
// drives its windows on the X display (Xvfb in the test run) with xdotool,
// with trayer as the desktop's notification area. Each check says what it
// verifies in the machine folder and in the events file.
#include "support/event_log.h"
#include "support/machine_fixture.h"
#include "program_driver.h"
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

using namespace program_driver;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files a running process has mapped, as /proc lists them.
QByteArray mappedFiles(qint64 pid)
{
    return fileBytes(QStringLiteral("/proc/%1/maps").arg(pid));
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

    void windowGrowsWithTheScreen_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QSize>("expected");
        // The display's own DPI (as Windows' display scaling sets it), and
        // a scale set for the program.
        QTest::newRow("120 dpi") << QByteArray("QT_FONT_DPI") << QByteArray("120") << QSize(825, 625);
        QTest::newRow("144 dpi") << QByteArray("QT_FONT_DPI") << QByteArray("144") << QSize(990, 750);
        QTest::newRow("scale 2") << QByteArray("QT_SCALE_FACTOR") << QByteArray("2") << QSize(1320, 1000);
    }

    // The real program on the X display: its window, in the display's
    // pixels, grows with the scale, 125 % not rounded to 100 %.
    void windowGrowsWithTheScreen()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(QSize, expected);
        MachineFixture machine;
        ScopedEnvironment scale(variable.constData(), value);
        Program program;
        const QString window = waitForWindow(program.pid());
        QVERIFY2(!window.isEmpty(), "the main window did not appear");
        QCOMPARE(windowSize(window), expected);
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
        // Both windows are painted with the raster engine alone: Qt's OpenGL
        // integration was never loaded.
        const QByteArray mapped = mappedFiles(program.pid());
        QVERIFY(mapped.contains("libQt5Widgets"));
        QVERIFY2(!mapped.contains("glx-integration"), "the OpenGL integration was loaded");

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
        click(icon, QPoint(5, 5));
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
