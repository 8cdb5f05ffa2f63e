#include "page_test_support.h"

#include "machine/machine.h"
#include "support/dialog_answerer.h"
#include "support/event_log.h"
#include "support/machine_fixture.h"
#include "tools/file_fixing_job.h"
#include "tools/fix_usb_widget.h"
#include "widgets/run_command.h"
#include "widgets/wait_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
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
        QTest::addColumn<runner::CommandOutcome>("outcome");
        QTest::addColumn<bool>("diskCheckWorked");
        QTest::addColumn<bool>("showFilesWorked");

        runner::CommandOutcome notStarted;
        runner::CommandOutcome crashed = endedWith(QString(300, QLatin1Char('x')));
        crashed.crashed = true;
        runner::CommandOutcome crashedSilently = endedWith(QString());
        crashedSilently.crashed = true;
        runner::CommandOutcome cutOff = endedWith(QString(300, QLatin1Char('x')));
        cutOff.cutOff = true;
        runner::CommandOutcome cutOffSilently = endedWith(QString());
        cutOffSilently.cutOff = true;
        runner::CommandOutcome pastTheBound = endedWith(QString(300, QLatin1Char('x')));
        pastTheBound.outputTooLarge = true;

        QTest::newRow("200 characters") << endedWith(QString(200, QLatin1Char('x'))) << false << false;
        QTest::newRow("201 characters") << endedWith(QString(201, QLatin1Char('x'))) << true << false;
        QTest::newRow("nothing printed") << endedWith(QString()) << false << true;
        QTest::newRow("access denied line") << endedWith(QStringLiteral("Access denied - E:\\Photos\r\n")) << false
                                            << false;
        QTest::newRow("could not start") << notStarted << false << false;
        QTest::newRow("crashed after a report") << crashed << false << false;
        QTest::newRow("crashed silently") << crashedSilently << false << false;
        QTest::newRow("cut off after a report") << cutOff << false << false;
        QTest::newRow("cut off silently") << cutOffSilently << false << false;
        QTest::newRow("output past the bound") << pastTheBound << false << false;
    }

    void commandsAreJudgedByOutputAndEnd()
    {
        QFETCH(runner::CommandOutcome, outcome);
        QTEST(file_fixing::diskCheckSucceeded(outcome), "diskCheckWorked");
        QTEST(file_fixing::showFilesSucceeded(outcome), "showFilesWorked");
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
                              << "{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\"}"
                              << "View";
        QTest::newRow("only show hidden") << true << false << QStringList{show}
                                          << "{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"Off\"}"
                                          << "View";
        QTest::newRow("only check") << false << true << QStringList{check}
                                    << "{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"Off\",\"CheckandFix\": \"On\"}"
                                    << "View";
        QTest::newRow("neither") << false << false << QStringList()
                                 << "{\"Executeresult\": \"Null\",\"ShowHiddenfiles\": \"Off\",\"CheckandFix\": \"Off\"}"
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

    // A read-only stick: the attribute reset is refused entry by entry, and
    // the user is told so, with what to try.
    void writeProtectedStickIsReportedAsItIs()
    {
        MachineFixture machine;
        EventLog log;
        page_test::setDiskFlag(2, QStringLiteral("readOnly"), true);
        Page page;
        page.comboBox()->setCurrentIndex(1);
        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(answerer.dialogs().size(), 1);
        QVERIFY(answerer.dialogs().first().textFits);
        QCOMPARE(answerer.dialogs().first().buttonText, QStringLiteral("OK"));
        QVERIFY(answerer.dialogs().first().message.contains(QStringLiteral("Write Protection page")));
        QCOMPARE(log.withActivity(QStringLiteral("Result_Execute")),
                 QList<QJsonObject>{eventOf("FileFixing", "Result_Execute",
                                            "{\"Executeresult\": \"Null\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\"}")});
        QVERIFY(stickAttributes().contains(QStringLiteral("E:\\Photos=HS")));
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
            progressShown = page_test::progressLine(page.page)->isVisibleTo(page.page);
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
};

QTEST_MAIN(TestFileFixingPage)
#include "tst_file_fixing_page.moc"
