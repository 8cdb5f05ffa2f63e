// The tool pages' whole flows in the real program, as a user goes through
// them: real clicks on the real window and on its result dialogs, then a
// look at what changed in the machine folder and in the events file.
#include "program_driver.h"
#include "window_close_request.h"
#include "support/event_log.h"
#include "support/machine_fixture.h"

#include "machine/machine.h"
#include "machine/shortcut_virus.h"
#include "machine/registry_hive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QImage>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

#include <functional>

using namespace program_driver;

namespace {

// Points of the 660 x 500 window and of the 380 x 180 dialog.
const QPoint kFileFixingItem(70, 79);
const QPoint kUpdateItem(128, 133);
const QPoint kActionButton(450, 463);
const QPoint kFileFixingDriveList(450, 151);
const QPoint kDialogButton(190, 139);
const QPoint kRestoreEntry(610, 254);

// The commands of the machine's log but the update page's status reads,
// which every start runs.
QStringList toolCommands(const MachineFixture &machine)
{
    QStringList commands = machine.loggedCommands();
    for (const char *read : {"sc query wuauserv", "sc qc wuauserv", "sc qc WaaSMedicSvc"})
        commands.removeAll(QLatin1String(read));
    return commands;
}

// What the window shows, as X has it.
QImage windowImage(const QString &window)
{
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")});
    if (!import.waitForFinished(20000))
        return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG");
}

// The rows of the page's half (right of the navigation) holding a pixel
// that `wanted` accepts, joined into bands of adjacent rows.
int bandsOf(const QImage &image, const std::function<bool(QColor)> &wanted, int fromX = 231)
{
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool hit = false;
        for (int x = fromX; x < image.width() && !hit; ++x)
            hit = wanted(image.pixelColor(x, y));
        if (hit && !inBand)
            ++bands;
        inBand = hit;
    }
    return bands;
}

// The reversal line's red, and the green of a "Done" mark.
bool isRed(QColor c) { return c.red() > 170 && c.green() < 130 && c.blue() < 130; }
bool isGreen(QColor c) { return c.green() > 100 && c.green() > c.red() + 40 && c.green() > c.blue() + 20; }

// The events of the pages and their dialogs, in order.
QList<QJsonObject> pageEvents(const EventLog &log)
{
    QList<QJsonObject> events;
    for (const QJsonObject &event : log.events()) {
        const QString activity = event.value(QStringLiteral("Activity")).toString();
        if (activity != QLatin1String("Info_Start") && activity != QLatin1String("Info_USBinfo"))
            events.append(event);
    }
    return events;
}

bool stickIsReadOnly()
{
    return host::Machine::diskEntry(host::Machine::profile(), 2).value(QStringLiteral("readOnly")).toBool();
}

// Presses the page's button and answers its result dialog with its button.
bool pressAndAnswer(qint64 pid, const QString &window)
{
    click(window, kActionButton);
    const QString dialog = waitForWindowOfSize(pid, QSize(380, 180));
    if (dialog.isEmpty())
        return false;
    QTest::qWait(200); // the freshly mapped dialog settles before it takes a click
    click(dialog, kDialogButton);
    return waitForWindowGone(dialog);
}

// Every file below a drive folder of the machine, by its path there, with its bytes.
QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        files.insert(QDir(folder).relativeFilePath(file.fileName()), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

// Opens the File Fixing page and chooses the stick, as a user does.
bool chooseTheStick(qint64 pid, const QString &window)
{
    click(window, kFileFixingItem);
    for (int attempt = 0; attempt < 5; ++attempt) {
        click(window, kFileFixingDriveList); // the list opens on "Data (D:)"
        if (waitForWindowCount(pid, 2, 2000)) {
            xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
            return waitForWindowCount(pid, 1);
        }
    }
    return false;
}

} // namespace

class TestToolFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (scripts/test runs the suites under Xvfb)");
        // "View" records what it would open instead of starting a browser.
        qputenv("ORVANE_SHELL_LOG", "1");
    }

    // "Enable" protects the demo stick, "Disable" clears it again; each
    // result's "View" opens the stick.
    void writeProtectionBothWays()
    {
        MachineFixture machine;
        EventLog log;
        Program program;
        const QString window = waitForWindow(program.pid());
        QVERIFY2(!window.isEmpty(), "the main window did not appear");

        QVERIFY2(pressAndAnswer(program.pid(), window), "no result dialog to answer after Enable");
        QVERIFY(stickIsReadOnly());
        QVERIFY2(pressAndAnswer(program.pid(), window), "no result dialog to answer after Disable");
        QVERIFY(!stickIsReadOnly());

        QCOMPARE(toolCommands(machine), (QStringList{"diskpart.exe /s change_attrib.txt", "diskpart.exe /s change_attrib.txt"}));
        const QList<QJsonObject> expected{
            eventOf("WriteProtection", "Click_Enable"),
            eventOf("WriteProtection", "Result_Enable", "{\"Enableresult\": \"Success\"}"),
            eventOf("WriteCompleted", "Click_View"),
            eventOf("WriteProtection", "Click_Disable"),
            eventOf("WriteProtection", "Result_Disable", "{\"Disableresult\": \"Success\"}"),
            eventOf("WriteCompleted", "Click_View"),
        };
        QCOMPARE(pageEvents(log), expected);
        QFile opened(machine.path(QStringLiteral("shell-log.txt")));
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(opened.readAll().count(QFile::encodeName(QDir(machine.path(QStringLiteral("drives/E"))).absolutePath())), 2);
        QVERIFY(program.running());
    }

    // The demo stick as a stick that keeps the writability it was mounted
    // with: "Enable" sets the attribute, and the page dismounts the volume so
    // that it follows, unless files open on it refuse the lock.
    void writeProtectionOnAStickThatNeedsARemount_data()
    {
        QTest::addColumn<bool>("filesOpen");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("remounted") << false << QByteArray("{\"Enableresult\": \"Success\"}");
        QTest::newRow("files open") << true << QByteArray("{\"Enableresult\": \"Null\"}");
    }

    void writeProtectionOnAStickThatNeedsARemount()
    {
        QFETCH(bool, filesOpen);
        QFETCH(QByteArray, result);
        MachineFixture machine;
        machine.setDiskEntry(2, QStringLiteral("remountToApply"), true);
        if (filesOpen)
            machine.setProfileEntry(QStringLiteral("faults"),
                                    QJsonObject{{QStringLiteral("volumeLockFails"), QJsonArray{QStringLiteral("E:")}}});
        EventLog log;
        Program program;
        const QString window = waitForWindow(program.pid());
        QVERIFY2(!window.isEmpty(), "the main window did not appear");

        QVERIFY2(pressAndAnswer(program.pid(), window), "no result dialog to answer after Enable");
        QVERIFY(stickIsReadOnly());
        QCOMPARE(host::Machine::isDriveReadOnly(QStringLiteral("E:")), !filesOpen);
        QCOMPARE(toolCommands(machine), QStringList{"diskpart.exe /s change_attrib.txt"});
        QList<QJsonObject> expected{eventOf("WriteProtection", "Click_Enable"),
                                    eventOf("WriteProtection", "Result_Enable", result.constData())};
        if (!filesOpen)
            expected.append(eventOf("WriteCompleted", "Click_View"));
        QCOMPARE(pageEvents(log), expected);
        QVERIFY(program.running());
    }

    // A press on "Enable" dragged off the button and released on the page
    // is no click: diskpart does not run and no result dialog comes. A real
    // click afterwards shows the press was on the button.
    void pressDraggedOffTheButtonStartsNothing()
    {
        MachineFixture machine;
        EventLog log;
        Program program;
        const QString window = waitForWindow(program.pid());
        QVERIFY2(!window.isEmpty(), "the main window did not appear");

        dragAndRelease(window, kActionButton, QPoint(kActionButton.x(), 300));
        // An operation the release had started would show its dialog well
        // within this wait.
        QVERIFY2(waitForWindowOfSize(program.pid(), QSize(380, 180), 5000).isEmpty(),
                 "a result dialog came after a press dragged off the button");
        QCOMPARE(toolCommands(machine), QStringList());
        QVERIFY(!stickIsReadOnly());
        QCOMPARE(pageEvents(log), QList<QJsonObject>());

        QVERIFY2(pressAndAnswer(program.pid(), window), "no result dialog to answer after a click on Enable");
        QCOMPARE(toolCommands(machine), QStringList{"diskpart.exe /s change_attrib.txt"});
        QVERIFY(stickIsReadOnly());
        QVERIFY(program.running());
    }

    // "Fix" on the demo stick and on the demo's NTFS data disk: the disk
    // check, then the attribute reset; the user's hidden folders are plain
    // again, while the entries Windows keeps hidden keep (or get back)
    // their hidden and system marks.
    void fileFixing_data()
    {
        QTest::addColumn<bool>("onTheStick");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("keptHidden");
        QTest::addColumn<QString>("drive");
        QTest::newRow("the stick") << true
                                   << QStringList{"chkdsk.exe E: /f /r /x", "attrib.exe -h -r -s /s /d E:\\*.*"}
                                   << QStringList() << "E:";
        QTest::newRow("the NTFS data disk")
            << false
            << QStringList{"chkdsk.exe D: /f /r /x", "attrib.exe -h -r -s /s /d D:\\*.*",
                           "attrib.exe +h +s D:\\$RECYCLE.BIN", "attrib.exe +h +s D:\\Music\\desktop.ini",
                           "attrib.exe +h +s D:\\Projects\\desktop.ini"}
            << QStringList{"D:\\System Volume Information", "D:\\$RECYCLE.BIN", "D:\\Music\\desktop.ini",
                           "D:\\Projects\\desktop.ini"}
            << "D:";
    }

    void fileFixing()
    {
        QFETCH(bool, onTheStick);
        QFETCH(QStringList, commands);
        QFETCH(QStringList, keptHidden);
        QFETCH(QString, drive);
        MachineFixture machine;
        EventLog log;
        Program program;
        const QString window = waitForWindow(program.pid());
        QVERIFY2(!window.isEmpty(), "the main window did not appear");
        click(window, kFileFixingItem);
        if (onTheStick) {
            const bool listOpened = [&] {
                for (int attempt = 0; attempt < 5; ++attempt) {
                    click(window, kFileFixingDriveList); // the list opens on "Data (D:)"
                    if (waitForWindowCount(program.pid(), 2, 2000))
                        return true;
                }
                return false;
            }();
            QVERIFY2(listOpened, "the drive list did not open");
            xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
            QVERIFY2(waitForWindowCount(program.pid(), 1), "the drive list did not close");
        }

        QVERIFY2(pressAndAnswer(program.pid(), window), "no result dialog to answer after Fix");
        QCOMPARE(toolCommands(machine), commands);
        const QJsonObject attributes = host::Machine::readDocument(QStringLiteral("attributes.json"));
        for (auto it = attributes.begin(); it != attributes.end(); ++it) {
            if (!it.key().startsWith(drive))
                continue;
            const bool system = keptHidden.contains(it.key(), Qt::CaseInsensitive);
            const QString letters = it.value().toString();
            if (system)
                QVERIFY2(letters.contains(QLatin1Char('H')) && letters.contains(QLatin1Char('S')), qPrintable(it.key()));
            else
                QVERIFY2(!letters.contains(QRegularExpression(QStringLiteral("[HSR]"))), qPrintable(it.key()));
        }
        for (const QString &entry : keptHidden)
            QVERIFY2(attributes.contains(entry), qPrintable(entry));
        QCOMPARE(pageEvents(log),
                 (QList<QJsonObject>{eventOf("FileFixing", "Click_Execute"),
                                     eventOf("FileFixing", "Result_Execute",
                                             "{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\",\"Quarantined\": \"0\"}"),
                                     eventOf("FixingCompleted", "Click_View")}));
    }

    // The statistics never change with the language: the same clicks in
    // English and in German leave the same events (their times aside),
    // while the window shows other words.
    void statisticsAreTheSameInEveryLanguage()
    {
        QByteArray events[2];
        QImage pictures[2];
        const char *languages[] = {"en", "de"};
        for (int run = 0; run < 2; ++run) {
            ScopedEnvironment language("ORVANE_LANGUAGE", languages[run]);
            MachineFixture machine;
            EventLog log;
            Program program;
            const QString window = waitForWindow(program.pid());
            QVERIFY2(!window.isEmpty(), "the main window did not appear");
            QTest::qWait(300);
            pictures[run] = windowImage(window);
            QVERIFY2(pressAndAnswer(program.pid(), window), "no result dialog to answer after Enable");
            QVERIFY2(pressAndAnswer(program.pid(), window), "no result dialog to answer after Disable");
            QVERIFY2(chooseTheStick(program.pid(), window), "the stick could not be chosen");
            QVERIFY2(pressAndAnswer(program.pid(), window), "no result dialog to answer after Fix");
            QJsonArray all;
            for (const QJsonObject &event : log.events())
                all.append(event);
            QCOMPARE(all.size(), 11); // the start, the drive report and the pages' nine
            events[run] = QJsonDocument(all).toJson();
        }
        QCOMPARE(events[1], events[0]);
        QVERIFY(!pictures[0].isNull());
        QVERIFY2(pictures[0] != pictures[1], "the German window looks like the English one");
    }

    // The demo stick with the shortcut virus of the fault switch: "Fix"
    // shows the files, moves exactly the virus's shortcuts, script and
    // autorun.inf into quarantine, and "Restore..." puts them back byte for
    // byte.
    void fileFixingCleansUpAfterAVirusAndRestores()
    {
        MachineFixture machine;
        machine.setProfileEntry(QStringLiteral("faults"),
                                QJsonObject{{QStringLiteral("shortcutVirus"), QJsonArray{QStringLiteral("E:")}}});
        const QString stick = host::Machine::driveFolder(QStringLiteral("E:")); // plants the infection
        QVERIFY(!stick.isEmpty());
        const QMap<QString, QByteArray> infected = filesBelow(stick);
        const QStringList infection{QStringLiteral("Documents.lnk"), QStringLiteral("Photos.lnk"),
                                    QStringLiteral("WindowsServices.vbs"), QStringLiteral("autorun.inf")};
        for (const QString &name : infection)
            QVERIFY2(infected.contains(name), qPrintable(name));

        EventLog log;
        Program program;
        const QString window = waitForWindow(program.pid());
        QVERIFY2(!window.isEmpty(), "the main window did not appear");
        QVERIFY2(chooseTheStick(program.pid(), window), "the stick could not be chosen");
        QVERIFY2(pressAndAnswer(program.pid(), window), "no result dialog to answer after Fix");

        // The files are visible: the hidden folder lost its marks, and stays.
        const QString hidden = host::shortcutVirusFolderName();
        const QJsonObject attributes = host::Machine::readDocument(QStringLiteral("attributes.json"));
        QVERIFY(!attributes.value(QStringLiteral("E:\\") + hidden).toString().contains(QLatin1Char('H')));
        const QMap<QString, QByteArray> cleaned = filesBelow(stick);
        QMap<QString, QByteArray> expectedLeft = infected;
        for (const QString &name : infection)
            expectedLeft.remove(name);
        QCOMPARE(cleaned, expectedLeft);

        // The quarantine holds exactly the infection, as its manifest says.
        const QString quarantine = machine.path(QStringLiteral("ProgramData/Orvane Tandry/Quarantine"));
        const QStringList sets = QDir(quarantine).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(sets.size(), 1);
        QFile manifestFile(quarantine + QLatin1Char('/') + sets.first() + QStringLiteral("/manifest.json"));
        QVERIFY(manifestFile.open(QIODevice::ReadOnly));
        QStringList quarantined;
        for (const QJsonValue &item : QJsonDocument::fromJson(manifestFile.readAll()).object().value(QStringLiteral("items")).toArray())
            quarantined.append(item.toObject().value(QStringLiteral("originalPath")).toString());
        quarantined.sort();
        QCOMPARE(quarantined, (QStringList{"E:\\Documents.lnk", "E:\\Photos.lnk", "E:\\WindowsServices.vbs", "E:\\autorun.inf"}));
        QCOMPARE(pageEvents(log).value(1),
                 eventOf("FileFixing", "Result_Execute",
                         "{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\",\"Quarantined\": \"4\"}"));

        // "Restore...": the list of sets, its first entry taken, then the result box.
        click(window, kRestoreEntry);
        QVERIFY2(waitForWindowCount(program.pid(), 2), "the list of quarantine sets did not appear");
        QTest::qWait(300);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        const QString box = waitForWindowOfSize(program.pid(), QSize(380, 180));
        QVERIFY2(!box.isEmpty(), "no result box after Restore");
        QTest::qWait(200);
        click(box, kDialogButton);
        QVERIFY(waitForWindowGone(box));
        QCOMPARE(filesBelow(stick), infected);
        QVERIFY(QDir(quarantine).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }

    // "Disable" on the update page of the demo machine, which behaves as
    // Windows 10 and 11 do: the update service takes seconds to stop, and the
    // protected repair service refuses net but takes its Start value. The
    // service ends stopped and disabled, the policy values written, and the
    // page then offers "Enable", which undoes it.
    void updatesOffAndOnAgain()
    {
        MachineFixture machine;
        EventLog log;
        QCOMPARE(machine.profile().value(QStringLiteral("services")).toObject().value(QStringLiteral("wuauserv")).toObject()
                     .value(QStringLiteral("pendingMs")).toInt(),
                 4000);
        Program program;
        const QString window = waitForWindow(program.pid());
        QVERIFY2(!window.isEmpty(), "the main window did not appear");
        click(window, kUpdateItem);
        // The button waits for the page's state check at start-up.
        QTRY_VERIFY_WITH_TIMEOUT(machine.loggedCommands().contains(QStringLiteral("sc query wuauserv")), 30000);
        QTest::qWait(300);

        QVERIFY2(pressAndAnswer(program.pid(), window), "no result dialog to answer after Disable");
        const auto service = [](const char *name) {
            return host::Machine::profile().value(QStringLiteral("services")).toObject().value(QLatin1String(name)).toObject();
        };
        QCOMPARE(service("wuauserv").value(QStringLiteral("state")).toString(), QStringLiteral("STOPPED"));
        QCOMPARE(service("wuauserv").value(QStringLiteral("start")).toString(), QStringLiteral("disabled"));
        QCOMPARE(service("WaaSMedicSvc").value(QStringLiteral("state")).toString(), QStringLiteral("RUNNING"));
        const auto dword = [](const QString &key, const QString &name) {
            QByteArray data;
            quint32 type = 0;
            const long result = host::hive::queryValue(key, name, &data, &type);
            return result == 0 && type == 4u ? data : QByteArray();
        };
        const QString au = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU");
        const QString medic = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\WaaSMedicSvc");
        QCOMPARE(dword(au, QStringLiteral("NoAutoUpdate")), QByteArray("\x01\x00\x00\x00", 4));
        QCOMPARE(dword(medic, QStringLiteral("Start")), QByteArray("\x04\x00\x00\x00", 4));

        QVERIFY2(pressAndAnswer(program.pid(), window), "no result dialog to answer after Enable");
        QCOMPARE(service("wuauserv").value(QStringLiteral("state")).toString(), QStringLiteral("RUNNING"));
        QCOMPARE(service("wuauserv").value(QStringLiteral("start")).toString(), QStringLiteral("auto"));
        QCOMPARE(dword(au, QStringLiteral("NoAutoUpdate")), QByteArray("\x00\x00\x00\x00", 4));
        QCOMPARE(dword(medic, QStringLiteral("Start")), QByteArray("\x02\x00\x00\x00", 4));
        QCOMPARE(toolCommands(machine), (QStringList{"sc config wuauserv start= disabled", "sc stop wuauserv",
                                                "net stop WaaSMedicSvc", "sc query WaaSMedicSvc",
                                                "sc config wuauserv start= auto", "sc start wuauserv",
                                                "net start WaaSMedicSvc"}));
        // The page asked more than once while the service was on its way.
        QVERIFY(machine.loggedCommands().count(QStringLiteral("sc query wuauserv")) > 3);
        QCOMPARE(pageEvents(log),
                 (QList<QJsonObject>{eventOf("SystemUpdateManagerment", "Click_Disable"),
                                     eventOf("SystemUpdateManagerment", "Result_Disable", "{\"Disableresult\": \"Success\"}"),
                                     eventOf("UpdateCompleted", "Click_OK"),
                                     eventOf("SystemUpdateManagerment", "Click_Enable"),
                                     eventOf("SystemUpdateManagerment", "Result_Enable", "{\"Enableresult\": \"Success\"}"),
                                     eventOf("UpdateCompleted", "Click_OK")}));
    }

    // Updates off, then Windows' repair service switches them back on while
    // the program sits in the tray: "Show" brings the page with its line and
    // a notification, "Disable" switches them off again, and every line of
    // the status list is done.
    void updatesSwitchedBackOnAndOffAgain()
    {
        MachineFixture machine;
        EventLog log;
        TrayHost tray;
        QVERIFY2(tray.isRunning(), "trayer did not start");
        Program program;
        const QString window = waitForWindow(program.pid());
        QVERIFY2(!window.isEmpty(), "the main window did not appear");
        click(window, kUpdateItem);
        QTRY_VERIFY_WITH_TIMEOUT(machine.loggedCommands().contains(QStringLiteral("sc qc WaaSMedicSvc")), 30000);
        QTest::qWait(300);
        QVERIFY2(pressAndAnswer(program.pid(), window), "no result dialog to answer after Disable");
        const auto service = [](const char *name) {
            return host::Machine::profile().value(QStringLiteral("services")).toObject().value(QLatin1String(name)).toObject();
        };
        QCOMPARE(service("wuauserv").value(QStringLiteral("start")).toString(), QStringLiteral("disabled"));

        // The repair service's time comes (on the demo machine a minute
        // after the switch-off): its delay is made 0, so it is due now.
        const auto setRepairDelay = [&](int ms) {
            QJsonObject services = machine.profile().value(QStringLiteral("services")).toObject();
            QJsonObject medic = services.value(QStringLiteral("WaaSMedicSvc")).toObject();
            QCOMPARE(medic.value(QStringLiteral("repairAfterMs")).toInt(), ms == 0 ? 60000 : 0);
            medic.insert(QStringLiteral("repairAfterMs"), ms);
            services.insert(QStringLiteral("WaaSMedicSvc"), medic);
            machine.setProfileEntry(QStringLiteral("services"), services);
        };
        setRepairDelay(0);

        QVERIFY(sendWindowCloseRequest(window.toULong()));
        QVERIFY2(waitUntilNoWindow(program.pid()), "the window stayed after its close button");
        const QString icon = tray.waitForIconOf(program.pid());
        QVERIFY2(!icon.isEmpty(), "no icon in the notification area after closing");
        QVERIFY(log.withActivity(QStringLiteral("Info_Reverted")).isEmpty());

        click(icon, QPoint(5, 5));
        const QString shown = waitForWindow(program.pid(), 30000);
        QVERIFY2(!shown.isEmpty(), "the window did not come back");
        // The check at "Show": one event, the service running again, and a
        // notification by the icon, a window of its own.
        QTRY_COMPARE_WITH_TIMEOUT(log.withActivity(QStringLiteral("Info_Reverted")),
                                  QList<QJsonObject>{eventOf("SystemUpdateManagerment", "Info_Reverted")}, 30000);
        QCOMPARE(service("wuauserv").value(QStringLiteral("start")).toString(), QStringLiteral("demand"));
        QTRY_VERIFY_WITH_TIMEOUT(anyVisibleWindows(program.pid()).size() > visibleWindows(program.pid()).size() + 1, 10000);
        // The page's line, in its red.
        QTRY_VERIFY_WITH_TIMEOUT(bandsOf(windowImage(shown), isRed) > 0, 10000);

        setRepairDelay(60000);
        QVERIFY2(pressAndAnswer(program.pid(), shown), "no result dialog to answer after the second Disable");
        QCOMPARE(service("wuauserv").value(QStringLiteral("state")).toString(), QStringLiteral("STOPPED"));
        QCOMPARE(service("wuauserv").value(QStringLiteral("start")).toString(), QStringLiteral("disabled"));
        // Every line done, and no line about a reversal.
        QTRY_COMPARE_WITH_TIMEOUT(bandsOf(windowImage(shown), isGreen, 560), 3, 10000);
        QCOMPARE(bandsOf(windowImage(shown), isRed), 0);
        QCOMPARE(log.withActivity(QStringLiteral("Info_Reverted")).size(), 1);
        QCOMPARE(log.withActivity(QStringLiteral("Result_Disable")),
                 (QList<QJsonObject>{eventOf("SystemUpdateManagerment", "Result_Disable", "{\"Disableresult\": \"Success\"}"),
                                     eventOf("SystemUpdateManagerment", "Result_Disable", "{\"Disableresult\": \"Success\"}")}));
    }
};

QTEST_MAIN(TestToolFlows)
#include "tst_tool_flows.moc"
