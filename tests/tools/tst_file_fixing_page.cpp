#include "page_test_support.h"

#include "machine/machine.h"
#include "support/dialog_answerer.h"
#include "tools/page_parts.h"
#include "platform/operation_lock.h"
#include "support/event_log.h"
#include "support/machine_fixture.h"
#include "tools/drive_items.h"
#include "tools/file_fixing_job.h"
#include "tools/fix_usb_widget.h"
#include "widgets/run_command.h"
#include "widgets/wait_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(runner::CommandOutcome)

using page_test::disk;
using page_test::volume;

namespace {

// The page filled as at start-up.
struct Page : page_test::PageInWindow<CFixUSBWidget>
{
    Page()
    {
        page_test::rescanDrives();
        page_test::waitForFirstFill();
    }
    QCheckBox *option(const char *text) const
    {
        for (QCheckBox *box : page->findChildren<QCheckBox *>()) {
            if (box->text() == QLatin1String(text))
                return box;
        }
        return nullptr;
    }
    QCheckBox *showHidden() const { return option("Show hidden files."); }
    QCheckBox *checkFix() const { return option("Check and fix file system error."); }
    QCheckBox *removeShortcuts() const { return option("Remove shortcuts left by viruses"); }
};

runner::CommandOutcome endedWith(const QString &output)
{
    runner::CommandOutcome outcome;
    outcome.output = output;
    outcome.started = true;
    outcome.exitCode = 0;
    return outcome;
}

QStringList stickAttributes()
{
    const QJsonObject attributes = host::Machine::readDocument(QStringLiteral("attributes.json"));
    QStringList entries;
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if (it.key().startsWith(QLatin1String("E:")))
            entries.append(it.key() + QLatin1Char('=') + it.value().toString());
    }
    return entries;
}

// The stored letters of an entry, its name matched without regard to case;
// `absent` when it has none of its own.
QString storedAttributes(const QString &windowsPath, const QString &absent = QStringLiteral("-"))
{
    const QJsonObject attributes = host::Machine::readDocument(QStringLiteral("attributes.json"));
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if (it.key().compare(windowsPath, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return absent;
}

bool isMarkedHiddenSystem(const QString &letters)
{
    return letters.contains(QLatin1Char('H')) && letters.contains(QLatin1Char('S'));
}

// Creates entries below a drive folder ("Photos/Thumbs.db"; a trailing "/"
// makes a folder) and gives some of them attributes ("E:\\Backup=H").
void addEntries(const MachineFixture &machine, const QString &driveFolder, const QStringList &entries,
                const QStringList &attributes)
{
    for (const QString &entry : entries) {
        const QString path = machine.path(driveFolder + QLatin1Char('/') + entry);
        if (entry.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[.ShellClassInfo]\r\n");
        }
    }
    QVERIFY(host::Machine::updateDocument(QStringLiteral("attributes.json"), [&](QJsonObject &document) {
        for (const QString &entry : attributes)
            document.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    }));
}

QStringList restoreCommands()
{
    QStringList restores;
    for (const QString &command : page_test::loggedCommands()) {
        if (command.startsWith(QLatin1String("attrib.exe +h +s ")))
            restores.append(command);
    }
    return restores;
}

bool stillOnItsDisk(const DriveRecord &)
{
    return true;
}

} // namespace

class TestFileFixingPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // "View" records what it would open instead of starting a browser.
        qputenv("ORVANE_SHELL_LOG", "1");
    }

    void listsEveryDriveButTheSystemDrive()
    {
        MachineFixture machine;
        Page page;
        QCOMPARE(page_test::items(page.comboBox()), (QStringList{"Data (D:)", "KINGSTON (E:)", "SDCARD (F:)"}));
        QVERIFY(page.button()->isEnabled());
        QCOMPARE(page.button()->text(), QStringLiteral("Fix"));
        QCOMPARE(page.showHidden()->checkState(), Qt::Checked);
        QCOMPARE(page.checkFix()->checkState(), Qt::Checked);
        // Choosing another drive does nothing by itself.
        page.comboBox()->setCurrentIndex(2);
        QCOMPARE(page_test::loggedCommands(), QStringList());
    }

    void buttonFollowsListAndOptions_data()
    {
        QTest::addColumn<bool>("drivesListed");
        QTest::addColumn<bool>("showHidden");
        QTest::addColumn<bool>("checkFix");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("both on") << true << true << true << true;
        QTest::newRow("only show hidden") << true << true << false << true;
        QTest::newRow("only check") << true << false << true << true;
        QTest::newRow("both off") << true << false << false << false;
        QTest::newRow("empty list, option on") << false << true << false << false;
        QTest::newRow("empty list, both on") << false << true << true << false;
    }

    void buttonFollowsListAndOptions()
    {
        QFETCH(bool, drivesListed);
        QFETCH(bool, showHidden);
        QFETCH(bool, checkFix);
        QFETCH(bool, enabled);
        MachineFixture machine;
        if (!drivesListed)
            page_test::setDrives(machine.folder(), {disk(0, 11)}, {volume("C:\\", "Windows", 0, "drives/C")});
        Page page;
        QCOMPARE(page.button()->isEnabled(), drivesListed);
        // The clean-up's box is off here: these rows are about the other two.
        page.removeShortcuts()->setChecked(false);
        // Toggle through both states so that each box's signal runs.
        page.showHidden()->setChecked(!showHidden);
        page.checkFix()->setChecked(!checkFix);
        page.showHidden()->setChecked(showHidden);
        page.checkFix()->setChecked(checkFix);
        QCOMPARE(page.button()->isEnabled(), enabled);
        // A fill enables the button whenever a drive is listed, options or not.
        page.page->reloadDriveList();
        QCOMPARE(page.button()->isEnabled(), drivesListed);
    }

    void commandLinesOnlyFromADriveLetter_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QByteArray>("diskCheck");
        QTest::addColumn<QByteArray>("showFiles");
        QTest::newRow("E:") << "E:" << QByteArray("chkdsk.exe E: /f /r /x")
                            << QByteArray("attrib.exe -h -r -s /s /d E:\\*.*");
        QTest::newRow("lower case") << "f:" << QByteArray("chkdsk.exe f: /f /r /x")
                                    << QByteArray("attrib.exe -h -r -s /s /d f:\\*.*");
        QTest::newRow("empty") << "" << QByteArray() << QByteArray();
        QTest::newRow("root path") << "E:\\" << QByteArray() << QByteArray();
        QTest::newRow("digit") << "1:" << QByteArray() << QByteArray();
        QTest::newRow("more words") << "E: & del" << QByteArray() << QByteArray();
        QTest::newRow("not a letter of A-Z") << QStringLiteral("\u00c4:") << QByteArray() << QByteArray();
    }

    void commandLinesOnlyFromADriveLetter()
    {
        QFETCH(QString, letter);
        QTEST(file_fixing::diskCheckCommand(letter), "diskCheck");
        QTEST(file_fixing::showFilesCommand(letter), "showFiles");
    }

    void commandsAreJudgedByOutputAndEnd_data()
    {
        using file_fixing::Step;
        QTest::addColumn<runner::CommandOutcome>("outcome");
        QTest::addColumn<int>("diskCheck");
        QTest::addColumn<int>("showFiles");

        runner::CommandOutcome notStarted;
        runner::CommandOutcome crashed = endedWith(QString(300, QLatin1Char('x')));
        crashed.crashed = true;
        runner::CommandOutcome crashedSilently = endedWith(QString());
        crashedSilently.crashed = true;
        runner::CommandOutcome cutOff = endedWith(QString(300, QLatin1Char('x')));
        cutOff.cutOff = true;
        runner::CommandOutcome cutOffSilently = endedWith(QString());
        cutOffSilently.cutOff = true;
        const auto exitingWith = [](const QString &output, int exitCode) {
            runner::CommandOutcome outcome = endedWith(output);
            outcome.exitCode = exitCode;
            return outcome;
        };
        const QString report(201, QLatin1Char('x'));

        QTest::newRow("200 characters") << endedWith(QString(200, QLatin1Char('x'))) << int(Step::NoReport)
                                        << int(Step::Refused);
        QTest::newRow("201 characters") << endedWith(report) << int(Step::Done) << int(Step::Refused);
        QTest::newRow("report, errors fixed") << exitingWith(report, 1) << int(Step::Done) << int(Step::Refused);
        QTest::newRow("report, clean-up done") << exitingWith(report, 2) << int(Step::Done) << int(Step::Refused);
        QTest::newRow("junk, could not check") << exitingWith(QString(300, QLatin1Char('x')), 3)
                                               << int(Step::CouldNotCheck) << int(Step::Refused);
        QTest::newRow("report, unknown exit code") << exitingWith(report, 4) << int(Step::CouldNotCheck)
                                                   << int(Step::Refused);
        QTest::newRow("nothing printed") << endedWith(QString()) << int(Step::NoReport) << int(Step::Done);
        QTest::newRow("user's entry refused") << endedWith(QStringLiteral("Access denied - E:\\Photos\r\n"))
                                              << int(Step::NoReport) << int(Step::Refused);
        QTest::newRow("System Volume Information refused")
            << endedWith(QStringLiteral("Access denied - E:\\System Volume Information\r\n")) << int(Step::NoReport)
            << int(Step::Done);
        QTest::newRow("below System Volume Information, any case")
            << endedWith(QStringLiteral("Access denied - e:\\SYSTEM VOLUME INFORMATION\\tracking.log\r\n"))
            << int(Step::NoReport) << int(Step::Done);
        QTest::newRow("System Volume Information and a user's entry")
            << endedWith(QStringLiteral("Access denied - E:\\System Volume Information\r\n"
                                        "Access denied - E:\\Photos\\holiday-001.jpg\r\n"))
            << int(Step::NoReport) << int(Step::Refused);
        QTest::newRow("a user's folder of that name, not in the root")
            << endedWith(QStringLiteral("Access denied - E:\\Backup\\System Volume Information\r\n"))
            << int(Step::NoReport) << int(Step::Refused);
        QTest::newRow("another drive's System Volume Information")
            << endedWith(QStringLiteral("Access denied - D:\\System Volume Information\r\n")) << int(Step::NoReport)
            << int(Step::Refused);
        QTest::newRow("a longer name") << endedWith(QStringLiteral("Access denied - E:\\System Volume Information2\r\n"))
                                       << int(Step::NoReport) << int(Step::Refused);
        QTest::newRow("empty drive") << endedWith(QStringLiteral("File not found - E:\\*.*\r\n")) << int(Step::NoReport)
                                     << int(Step::Done);
        QTest::newRow("path not found") << endedWith(QStringLiteral("Path not found - E:\\*.*\r\n"))
                                        << int(Step::NoReport) << int(Step::Refused);
        QTest::newRow("could not start") << notStarted << int(Step::NotStarted) << int(Step::NotStarted);
        QTest::newRow("crashed after a report") << crashed << int(Step::Crashed) << int(Step::Crashed);
        QTest::newRow("crashed silently") << crashedSilently << int(Step::Crashed) << int(Step::Crashed);
        QTest::newRow("cut off after a report") << cutOff << int(Step::CutOff) << int(Step::CutOff);
        QTest::newRow("cut off silently") << cutOffSilently << int(Step::CutOff) << int(Step::CutOff);
        runner::CommandOutcome pastTheBound = endedWith(QString(300, QLatin1Char('x')));
        pastTheBound.outputTooLarge = true;
        QTest::newRow("output past the bound") << pastTheBound << int(Step::OutputTooLarge)
                                               << int(Step::OutputTooLarge);
    }

    void commandsAreJudgedByOutputAndEnd()
    {
        QFETCH(runner::CommandOutcome, outcome);
        QTEST(int(file_fixing::judgeDiskCheck(outcome)), "diskCheck");
        QTEST(int(file_fixing::judgeShowFiles(outcome, QStringLiteral("E:"))), "showFiles");
    }

    void restoreCommandsQuoteOnePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("recycle bin") << "D:\\$RECYCLE.BIN" << QByteArray("attrib.exe +h +s \"D:\\$RECYCLE.BIN\"");
        QTest::newRow("spaces") << "D:\\My Music\\desktop.ini"
                                << QByteArray("attrib.exe +h +s \"D:\\My Music\\desktop.ini\"");
        QTest::newRow("a quote") << "D:\\a\" & del \"x" << QByteArray();
        QTest::newRow("no drive") << "\\desktop.ini" << QByteArray();
        QTest::newRow("relative to a drive") << "D:desktop.ini" << QByteArray();
    }

    void restoreCommandsQuoteOnePath()
    {
        QFETCH(QString, path);
        QTEST(file_fixing::restoreMarksCommand(path), "command");
    }

    void resultAttributeTexts_data()
    {
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<bool>("showHidden");
        QTest::addColumn<bool>("checkFix");
        QTest::addColumn<bool>("boxesPresent");
        QTest::addColumn<QByteArray>("attribute");
        QTest::newRow("success, both on")
            << true << true << true << true
            << QByteArray("{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\"}");
        QTest::newRow("null, only check")
            << false << false << true << true
            << QByteArray("{\"Executeresult\": \"Null\",\"ShowHiddenfiles\": \"Off\",\"CheckandFix\": \"On\"}");
        QTest::newRow("null, both off")
            << false << false << false << true
            << QByteArray("{\"Executeresult\": \"Null\",\"ShowHiddenfiles\": \"Off\",\"CheckandFix\": \"Off\"}");
        QTest::newRow("boxes gone") << false << false << false << false << QByteArray("{\"Executeresult\": \"Null\",}");
    }

    void resultAttributeTexts()
    {
        QFETCH(bool, succeeded);
        QFETCH(bool, boxesPresent);
        file_fixing::Options options;
        QFETCH(bool, showHidden);
        QFETCH(bool, checkFix);
        options.showHidden = showHidden;
        options.checkFix = checkFix;
        options.showHiddenPresent = options.checkFixPresent = boxesPresent;
        QTEST(file_fixing::resultAttribute(succeeded, options), "attribute");
    }

    // The whole press on the demo stick for each choice of options: which
    // commands run in which order, what is reported and what the user sees.
    void pressRunsWhatTheOptionsSay_data()
    {
        QTest::addColumn<bool>("showHidden");
        QTest::addColumn<bool>("checkFix");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("button");

        const QString check = QStringLiteral("chkdsk.exe E: /f /r /x");
        const QString show = QStringLiteral("attrib.exe -h -r -s /s /d E:\\*.*");
        QTest::newRow("both") << true << true << QStringList{check, show}
                              << "{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\",\"Quarantined\": \"0\"}"
                              << "View";
        QTest::newRow("only show hidden") << true << false << QStringList{show}
                                          << "{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"Off\",\"Quarantined\": \"0\"}"
                                          << "View";
        QTest::newRow("only check") << false << true << QStringList{check}
                                    << "{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"Off\",\"CheckandFix\": \"On\",\"Quarantined\": \"0\"}"
                                    << "View";
        QTest::newRow("neither") << false << false << QStringList()
                                 << "{\"Executeresult\": \"Null\",\"ShowHiddenfiles\": \"Off\",\"CheckandFix\": \"Off\",\"Quarantined\": \"0\"}"
                                 << "OK";
    }

    void pressRunsWhatTheOptionsSay()
    {
        QFETCH(bool, showHidden);
        QFETCH(bool, checkFix);
        QFETCH(QStringList, commands);
        QFETCH(QString, attribute);
        QFETCH(QString, button);
        MachineFixture machine;
        EventLog log;
        Page page;
        page.comboBox()->setCurrentIndex(1);
        page.showHidden()->setChecked(showHidden);
        page.checkFix()->setChecked(checkFix);
        page.removeShortcuts()->setChecked(false);
        page.page->reloadDriveList(); // with no option on, only a fill enables the button
        page.comboBox()->setCurrentIndex(1);

        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(page_test::loggedCommands(), commands);
        QCOMPARE(answerer.dialogs().size(), 1);
        QVERIFY(answerer.dialogs().first().textFits);
        const DialogAnswerer::Seen seen = answerer.dialogs().first();
        QCOMPARE(seen.buttonText, button);
        if (button == QLatin1String("View")) {
            QCOMPARE(seen.title, QStringLiteral("Operation Completed"));
            QCOMPARE(seen.message, QStringLiteral("Please click the button below to view."));
        } else {
            QVERIFY2(seen.message.contains(QStringLiteral("No option was chosen")), qPrintable(seen.message));
        }
        QList<QJsonObject> expected{eventOf("FileFixing", "Click_Execute"),
                                    eventOf("FileFixing", "Result_Execute", attribute.toUtf8().constData())};
        if (button == QLatin1String("View"))
            expected.append(eventOf("FixingCompleted", "Click_View"));
        QCOMPARE(page_test::withoutUsbReports(log.events()), expected);
        QCOMPARE(page.button()->text(), QStringLiteral("Fix"));
        QVERIFY(page_test::progressLine(page.page)->isHidden());
    }

    // What a person sees on the demo: the stick's hidden folders are plain
    // again, and "View" opens the stick.
    void hiddenFilesAreVisibleAfterFix()
    {
        MachineFixture machine;
        EventLog log;
        Page page;
        page.comboBox()->setCurrentIndex(1);
        QVERIFY(stickAttributes().contains(QStringLiteral("E:\\Photos=HS")));
        DialogAnswerer answerer;
        page_test::press(page.button());
        for (const QString &entry : stickAttributes()) {
            const QString letters = entry.section(QLatin1Char('='), 1);
            QVERIFY2(!letters.contains(QLatin1Char('H')) && !letters.contains(QLatin1Char('S'))
                         && !letters.contains(QLatin1Char('R')),
                     qPrintable(entry));
        }
        QFile opened(machine.path("shell-log.txt"));
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(opened.readAll().trimmed(), QFile::encodeName(QDir(machine.path("drives/E")).absolutePath()));
    }

    // A read-only drive: the disk check cannot run and the attribute reset
    // is refused entry by entry. The user is told so, with what to try: the
    // Write Protection page only for a stick or card, which it lists.
    void writeProtectedDriveIsReportedAsItIs_data()
    {
        QTest::addColumn<int>("diskNumber");
        QTest::addColumn<int>("driveIndex");
        QTest::addColumn<QString>("hiddenEntry");
        QTest::addColumn<bool>("advisesWriteProtectionPage");
        QTest::newRow("USB stick") << 2 << 1 << "E:\\Photos" << true;
        QTest::newRow("local data disk") << 1 << 0 << "D:\\Private" << false;
    }

    void writeProtectedDriveIsReportedAsItIs()
    {
        QFETCH(int, diskNumber);
        QFETCH(int, driveIndex);
        QFETCH(QString, hiddenEntry);
        QFETCH(bool, advisesWriteProtectionPage);
        MachineFixture machine;
        EventLog log;
        page_test::setDiskFlag(diskNumber, QStringLiteral("readOnly"), true);
        Page page;
        page.comboBox()->setCurrentIndex(driveIndex);
        const QString hiddenBefore = storedAttributes(hiddenEntry);
        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(answerer.dialogs().size(), 1);
        QVERIFY(answerer.dialogs().first().textFits);
        QCOMPARE(answerer.dialogs().first().buttonText, QStringLiteral("OK"));
        const QString message = answerer.dialogs().first().message;
        QVERIFY2(message.contains(QStringLiteral("Hidden files could not be shown.")), qPrintable(message));
        QCOMPARE(message.contains(QStringLiteral("Write Protection")), advisesWriteProtectionPage);
        QCOMPARE(log.withActivity(QStringLiteral("Result_Execute")),
                 QList<QJsonObject>{eventOf("FileFixing", "Result_Execute",
                                            "{\"Executeresult\": \"Null\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\",\"Quarantined\": \"0\"}")});
        QVERIFY(hiddenBefore.contains(QLatin1Char('H')));
        QCOMPARE(storedAttributes(hiddenEntry), hiddenBefore);
        // What the reset was refused kept its marks: nothing is marked again.
        QCOMPARE(restoreCommands(), QStringList());
    }

    // NTFS volumes hold entries that Windows keeps hidden, and one that it
    // refuses even to administrators. After "Fix" the user's entries are
    // visible, the system's keep their marks, and only the entries of those
    // names where Windows puts them are marked again.
    void systemEntriesKeepTheirMarks_data()
    {
        QTest::addColumn<int>("driveIndex");
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("attributes");
        QTest::addColumn<QStringList>("keptHidden");
        QTest::addColumn<QStringList>("visible");
        // As the command log shows them: an argument with a blank quoted.
        QTest::addColumn<QStringList>("restored");

        QTest::newRow("the demo's NTFS data disk")
            << 0 << QString() << QStringList() << QStringList()
            << QStringList{"D:\\System Volume Information", "D:\\$RECYCLE.BIN", "D:\\Projects\\desktop.ini",
                           "D:\\Music\\desktop.ini"}
            << QStringList{"D:\\Private", "D:\\Private\\tax-return-2025.pdf", "D:\\Music", "D:\\Projects"}
            << QStringList{"attrib.exe +h +s D:\\$RECYCLE.BIN", "attrib.exe +h +s D:\\Music\\desktop.ini",
                           "attrib.exe +h +s D:\\Projects\\desktop.ini"};
        // A stick formatted NTFS gets its system folders at first use; a
        // user's folders of the same names further down are the user's.
        QTest::newRow("NTFS stick, names elsewhere")
            << 1 << QStringLiteral("NTFS")
            << QStringList{"Photos/Thumbs.db", "Photos/Trip/desktop.ini", "Backup/System Volume Information/",
                           "Backup/$RECYCLE.BIN/", "Backup/Thumbs.db.txt"}
            << QStringList{"E:\\Photos\\Thumbs.db=HS", "E:\\Backup=H", "E:\\Backup\\System Volume Information=HS",
                           "E:\\Backup\\$RECYCLE.BIN=HS", "E:\\Backup\\Thumbs.db.txt=H"}
            << QStringList{"E:\\System Volume Information", "E:\\$RECYCLE.BIN", "E:\\Photos\\Thumbs.db",
                           "E:\\Photos\\Trip\\desktop.ini"}
            << QStringList{"E:\\Photos", "E:\\Documents", "E:\\Backup", "E:\\Backup\\System Volume Information",
                           "E:\\Backup\\$RECYCLE.BIN", "E:\\Backup\\Thumbs.db.txt"}
            << QStringList{"attrib.exe +h +s E:\\$RECYCLE.BIN", "attrib.exe +h +s E:\\Photos\\Thumbs.db",
                           "attrib.exe +h +s E:\\Photos\\Trip\\desktop.ini"};
        // On FAT32 nothing refuses the reset: both folders lose their marks
        // and get them back.
        QTest::newRow("FAT32 stick with Windows' folders")
            << 1 << QString() << QStringList{"System Volume Information/WPSettings.dat", "$RECYCLE.BIN/"}
            << QStringList{"E:\\System Volume Information=HS", "E:\\$RECYCLE.BIN=HS"}
            << QStringList{"E:\\System Volume Information", "E:\\$RECYCLE.BIN"}
            << QStringList{"E:\\Photos", "E:\\Documents", "E:\\System Volume Information\\WPSettings.dat"}
            << QStringList{"attrib.exe +h +s E:\\$RECYCLE.BIN",
                           "attrib.exe +h +s \"E:\\System Volume Information\""};
    }

    void systemEntriesKeepTheirMarks()
    {
        QFETCH(int, driveIndex);
        QFETCH(QString, fileSystem);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, attributes);
        QFETCH(QStringList, keptHidden);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, restored);
        MachineFixture machine;
        EventLog log;
        if (!fileSystem.isEmpty())
            machine.setVolumeEntry(QStringLiteral("E:\\"), QStringLiteral("fileSystem"), fileSystem);
        addEntries(machine, driveIndex == 0 ? QStringLiteral("drives/D") : QStringLiteral("drives/E"), entries,
                   attributes);
        Page page;
        page.comboBox()->setCurrentIndex(driveIndex);
        DialogAnswerer answerer;
        page_test::press(page.button());

        QCOMPARE(answerer.dialogs().size(), 1);
        QCOMPARE(answerer.dialogs().first().title, QStringLiteral("Operation Completed"));
        for (const QString &entry : keptHidden)
            QVERIFY2(isMarkedHiddenSystem(storedAttributes(entry)), qPrintable(entry + '=' + storedAttributes(entry)));
        for (const QString &entry : visible) {
            const QString letters = storedAttributes(entry, QString());
            QVERIFY2(!letters.contains(QLatin1Char('H')) && !letters.contains(QLatin1Char('S')),
                     qPrintable(entry + '=' + letters));
        }
        QCOMPARE(restoreCommands(), restored);
        QCOMPARE(log.withActivity(QStringLiteral("Result_Execute")),
                 QList<QJsonObject>{eventOf("FileFixing", "Result_Execute",
                                            "{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\",\"Quarantined\": \"0\"}")});
    }

    // Each chosen step must have done its job: a disk check that did not
    // run fails the press although the attribute reset worked, and the
    // message says both.
    void diskCheckThatDidNotRunFails_data()
    {
        using file_fixing::Step;
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("diskCheck");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing" << int(Step::NotStarted) << "The disk check could not be started.";
        QTest::newRow("crashed") << "crash" << int(Step::Crashed) << "The disk check stopped unexpectedly.";
        QTest::newRow("exit code 3") << "raw" << int(Step::CouldNotCheck) << "Windows could not check the drive.";
        QTest::newRow("cut off") << "silent" << int(Step::CutOff) << "The disk check stopped responding.";
    }

    void diskCheckThatDidNotRunFails()
    {
        QFETCH(QString, fault);
        QFETCH(int, diskCheck);
        QFETCH(QString, reason);
        MachineFixture machine;
        EventLog log;
        if (fault == QLatin1String("missing"))
            machine.setProfileEntry(QStringLiteral("faults"),
                                    QJsonObject{{QStringLiteral("commandsMissing"), QJsonArray{"chkdsk.exe"}}});
        else if (fault == QLatin1String("raw")) // a disk of no size holds no file system
            machine.setDiskEntry(2, QStringLiteral("cylinders"), 0);
        else if (fault == QLatin1String("silent"))
            machine.setProfileEntry(QStringLiteral("faults"), QJsonObject{{QStringLiteral("chkdsk"), fault},
                                                                          {QStringLiteral("chkdskSilenceMs"), 60000}});
        else
            machine.setProfileEntry(QStringLiteral("faults"), QJsonObject{{QStringLiteral("chkdsk"), fault}});
        Page page;
        page.comboBox()->setCurrentIndex(1);

        file_fixing::Outcome outcome;
        if (fault == QLatin1String("silent")) {
            // The 30-minute silence bound, shortened: the page's own waits
            // cannot be, so the job runs here as the page runs it.
            runner::CommandWaits waits{5000, 1000, 5000};
            waits.diskCheckSilenceMs = 1500;
            file_fixing::Options options;
            options.showHidden = options.checkFix = true;
            outcome = file_fixing::runFor(drive_items::find(QStringLiteral("KINGSTON (E:)")), options, stillOnItsDisk,
                                          waits);
        } else {
            DialogAnswerer answerer;
            page_test::press(page.button());
            QCOMPARE(answerer.dialogs().size(), 1);
            QVERIFY(answerer.dialogs().first().textFits);
            QCOMPARE(answerer.dialogs().first().title, QStringLiteral("Operation Not Completed"));
            outcome.result = file_fixing::Result::Failed;
            outcome.diskCheck = file_fixing::Step(diskCheck);
            outcome.showFiles = file_fixing::Step::Done;
            QCOMPARE(answerer.dialogs().first().message, CFixUSBWidget::failureMessage(outcome));
        }
        QCOMPARE(int(outcome.result), int(file_fixing::Result::Failed));
        QCOMPARE(int(outcome.diskCheck), diskCheck);
        QCOMPARE(int(outcome.showFiles), int(file_fixing::Step::Done));
        const QString message = CFixUSBWidget::failureMessage(outcome);
        QVERIFY2(message.startsWith(reason), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Hidden files are visible again.")), qPrintable(message));
        // The attribute reset ran all the same, after the check.
        QCOMPARE(page_test::loggedCommands().filter(QStringLiteral("attrib.exe -h -r -s /s /d E:\\*.*")).size(), 1);
        QCOMPARE(storedAttributes(QStringLiteral("E:\\Photos")), QString());
        // The page's press reports the clean-up's count; the job run here has no such box.
        const char *attribute = fault == QLatin1String("silent")
            ? "{\"Executeresult\": \"Null\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\"}"
            : "{\"Executeresult\": \"Null\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\",\"Quarantined\": \"0\"}";
        QCOMPARE(log.withActivity(QStringLiteral("Result_Execute")),
                 QList<QJsonObject>{eventOf("FileFixing", "Result_Execute", attribute)});
    }

    // A stick swapped between listing and "Fix": its letter now lies on
    // another disk, on a disk of another bus, or nowhere. Nothing runs.
    void driveSwappedBeforeFixRunsNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("letter on another disk") << "disk";
        QTest::newRow("same disk number, another bus") << "bus";
        QTest::newRow("letter gone") << "gone";
        QTest::newRow("local disk now a stick") << "local";
    }

    void driveSwappedBeforeFixRunsNothing()
    {
        QFETCH(QString, change);
        MachineFixture machine;
        EventLog log;
        Page page;
        page.comboBox()->setCurrentIndex(change == QLatin1String("local") ? 0 : 1);
        if (change == QLatin1String("disk"))
            machine.setVolumeEntry(QStringLiteral("E:\\"), QStringLiteral("disk"), 3);
        else if (change == QLatin1String("bus"))
            machine.setDiskEntry(2, QStringLiteral("bus"), 11);
        else if (change == QLatin1String("local"))
            machine.setDiskEntry(1, QStringLiteral("bus"), 7);
        else
            page_test::setDrives(machine.folder(), {disk(0, 11), disk(1, 11)},
                                 {volume("C:\\", "Windows", 0, "drives/C"), volume("D:\\", "Data", 1, "drives/D")});
        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(machine.loggedCommands(), QStringList());
        QCOMPARE(answerer.dialogs().size(), 1);
        QVERIFY(answerer.dialogs().first().textFits);
        QCOMPARE(answerer.dialogs().first().title, QStringLiteral("Drive Changed"));
        QVERIFY(answerer.dialogs().first().message.contains(QStringLiteral("choose the drive again")));
        QCOMPARE(page_test::withoutUsbReports(log.events()), QList<QJsonObject>{eventOf("FileFixing", "Click_Execute")});
    }

    void driveGoneRunsNothing()
    {
        MachineFixture machine;
        EventLog log;
        Page page;
        page.comboBox()->setCurrentIndex(1);
        page_test::setDrives(machine.folder(), {disk(0, 11)}, {volume("C:\\", "Windows", 0, "drives/C")});
        page_test::rescanDrives();
        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(page_test::loggedCommands(), QStringList());
        QCOMPARE(answerer.dialogs().size(), 1);
        QVERIFY(answerer.dialogs().first().textFits);
        QCOMPARE(answerer.dialogs().first().title, QStringLiteral("Drive Not Found"));
        QCOMPARE(page_test::withoutUsbReports(log.events()), QList<QJsonObject>{eventOf("FileFixing", "Click_Execute")});
    }

    // A slow disk check: the progress line follows chkdsk's stages and
    // percents as they arrive, the waiting button keeps turning, and after
    // the result the line is back to its own text. The line is looked at
    // from a timer on the interface thread, which itself shows the window
    // is not held up.
    void progressLineFollowsTheDiskCheck_data()
    {
        QTest::addColumn<int>("drive");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("NTFS data disk") << 0 << "^Checking the disk: stage [1-5] of 5, \\d{1,3} % \\(\\d+:\\d\\d\\)$";
        QTest::newRow("FAT32 stick") << 1
                                     << "^Checking the disk: (files and folders|free space), \\d{1,3} % \\(\\d+:\\d\\d\\)$";
    }

    void progressLineFollowsTheDiskCheck()
    {
        QFETCH(int, drive);
        QFETCH(QString, pattern);
        MachineFixture machine;
        machine.setProfileEntry(QStringLiteral("faults"), QJsonObject{{QStringLiteral("chkdskDurationMs"), 2000}});
        Page page;
        page.comboBox()->setCurrentIndex(drive);
        QLabel *line = page_test::progressLineByName(page.page);
        QVERIFY(line);

        QStringList texts;
        QSet<qint64> buttonFrames;
        QTimer look;
        look.setInterval(5);
        connect(&look, &QTimer::timeout, page.page, [&] {
            if (line->isVisibleTo(page.page) && (texts.isEmpty() || texts.last() != line->text()))
                texts.append(line->text());
            buttonFrames.insert(page.button()->icon().cacheKey());
        });
        look.start();
        DialogAnswerer answerer;
        page_test::press(page.button());
        look.stop();

        const QRegularExpression progress(pattern);
        QStringList withPercent;
        for (const QString &text : texts) {
            if (progress.match(text).hasMatch())
                withPercent.append(text);
        }
        QVERIFY2(withPercent.size() >= 2, qPrintable(texts.join(QLatin1Char('\n'))));
        // Every text shown is the line's own or one of the progress texts.
        static const QRegularExpression known(QStringLiteral(
            "^(Operation is in progress\\. Please wait a moment\\.\\.\\.|Checking the disk: .+ \\(\\d+:\\d\\d\\)|"
            "Showing hidden files\\.\\.\\. .*\\(\\d+:\\d\\d\\)|Restoring system file marks: \\d+ of \\d+ \\(\\d+:\\d\\d\\))$"));
        for (const QString &text : texts)
            QVERIFY2(known.match(text).hasMatch(), qPrintable(text));
        QVERIFY2(buttonFrames.size() > 2, "the waiting button did not turn");
        QCOMPARE(answerer.dialogs().size(), 1);
        QCOMPARE(answerer.dialogs().first().title, QStringLiteral("Operation Completed"));
        // The line is its own again, hidden, for the next press.
        QCOMPARE(page_test::progressLine(page.page), line);
        QVERIFY(line->isHidden());
    }

    // The options and the drive are taken when the press starts; a reload
    // asked for meanwhile (a tray "Show") waits for the end of the operation.
    void operationKeepsWhatItTookAtTheStart()
    {
        MachineFixture machine;
        EventLog log;
        // A disk check that goes quiet for a while, so the operation surely runs.
        machine.setProfileEntry(QStringLiteral("faults"), QJsonObject{{QStringLiteral("chkdsk"), "silent"},
                                                                      {QStringLiteral("chkdskSilenceMs"), 400}});
        Page page;
        page.comboBox()->setCurrentIndex(1);
        QStringList itemsDuringOperation;
        bool progressShown = false;
        QTimer::singleShot(100, page.page, [&] {
            progressShown = page_test::progressLineByName(page.page)->isVisibleTo(page.page);
            page.checkFix()->setChecked(false);
            page.page->reloadDriveList();
            itemsDuringOperation = page_test::items(page.comboBox());
        });
        DialogAnswerer answerer;
        page_test::press(page.button());
        QVERIFY(progressShown);
        QCOMPARE(itemsDuringOperation, (QStringList{"Data (D:)", "KINGSTON (E:)", "SDCARD (F:)"}));
        QCOMPARE(page_test::loggedCommands(),
                 (QStringList{"chkdsk.exe E: /f /r /x", "attrib.exe -h -r -s /s /d E:\\*.*"}));
        // The held-back reload ran after the result: the first drive is current again.
        QCOMPARE(page.comboBox()->currentIndex(), 0);
    }
    // Another operation on this PC holds the operation lock: the press runs
    // nothing and says why.
    void busyRunsNothing()
    {
        MachineFixture machine;
        EventLog log;
        Page page;
        const platform::OperationLock otherOperation;
        QCOMPARE(otherOperation.state(), platform::OperationLock::State::Held);
        const QStringList before = page_test::loggedCommands();

        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(page_test::loggedCommands(), before);
        const QString busyBox = page_test::busyBoxProblem(answerer.dialogs());
        QVERIFY2(busyBox.isEmpty(), qPrintable(busyBox));
        QCOMPARE(page_test::withoutUsbReports(log.events()), QList<QJsonObject>{eventOf("FileFixing", "Click_Execute")});
    }

};

QTEST_MAIN(TestFileFixingPage)
#include "tst_file_fixing_page.moc"
