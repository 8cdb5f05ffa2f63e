#include "page_test_support.h"

#include "machine/machine.h"
#include "support/dialog_answerer.h"
#include "tools/page_parts.h"
#include "platform/operation_lock.h"
#include "support/event_log.h"
#include "support/machine_fixture.h"
#include "tools/del_protect_widget.h"
#include "tools/write_protection_job.h"
#include "widgets/wait_button.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using page_test::disk;
using page_test::volume;

namespace {

constexpr int kUsb = 7;
constexpr int kSd = 12;
constexpr int kSata = 11;

// The page filled as at start-up.
struct Page : page_test::PageInWindow<CDelProtectWidget>
{
    Page()
    {
        page_test::rescanDrives();
        page_test::waitForFirstFill();
    }
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList diskPartRuns()
{
    return page_test::loggedCommands().filter(QStringLiteral("diskpart"));
}

} // namespace

class TestWriteProtectionPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // "View" records what it would open instead of starting a browser.
        qputenv("ORVANE_SHELL_LOG", "1");
    }

    // The script goes into the working directory, as beside the program. A
    // folder of each test's own, so that no other suite's program running
    // in the build's bin folder meets a script or a planted entry of ours.
    void init()
    {
        m_workDir.reset(new QTemporaryDir);
        QVERIFY(m_workDir->isValid());
        m_previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_workDir->path()));
    }

    void cleanup()
    {
        QDir::setCurrent(m_previousDir);
        m_workDir.reset();
    }

    void listsRemovableDrivesOnly_data()
    {
        QTest::addColumn<QList<QJsonObject>>("disks");
        QTest::addColumn<QList<QJsonObject>>("volumes");
        QTest::addColumn<QStringList>("expected");

        const QList<QJsonObject> fourDisks{disk(0, kSata), disk(1, 3), disk(2, kUsb), disk(3, kSd)};
        QTest::newRow("local disks never, USB and SD in order")
            << fourDisks
            << QList<QJsonObject>{volume("C:\\", "Windows", 0, "drives/C"), volume("D:\\", "Old", 1, "drives/D"),
                                  volume("E:\\", "KINGSTON", 2, "drives/E"), volume("F:\\", "", 3, "drives/F")}
            << QStringList{"KINGSTON (E:)", " (F:)"};
        QTest::newRow("one label on two letters")
            << fourDisks
            << QList<QJsonObject>{volume("E:\\", "DATA", 2, "drives/E"), volume("G:\\", "DATA", 3, "drives/G")}
            << QStringList{"DATA (E:)", "DATA (G:)"};
        QTest::newRow("labels holding %")
            << fourDisks
            << QList<QJsonObject>{volume("E:\\", "100%2", 2, "drives/E"), volume("F:\\", "%1", 3, "drives/F")}
            << QStringList{"100%2 (E:)", "%1 (F:)"};
        QTest::newRow("nothing removable") << fourDisks
                                           << QList<QJsonObject>{volume("C:\\", "Windows", 0, "drives/C")}
                                           << QStringList();
    }

    void listsRemovableDrivesOnly()
    {
        QFETCH(QList<QJsonObject>, disks);
        QFETCH(QList<QJsonObject>, volumes);
        QFETCH(QStringList, expected);
        MachineFixture machine;
        QVERIFY(machine.isValid());
        page_test::setDrives(machine.folder(), disks, volumes);
        Page page;
        QCOMPARE(page_test::items(page.comboBox()), expected);
        QCOMPARE(page.button()->isEnabled(), !expected.isEmpty());
        QCOMPARE(page.caption(), expected.isEmpty() ? QStringLiteral("Disable") : QStringLiteral("Enable"));
        // Every listed item is found again, "%" and all: select the last one.
        if (!expected.isEmpty()) {
            page.comboBox()->setCurrentIndex(expected.size() - 1);
            QCOMPARE(page.caption(), QStringLiteral("Enable"));
        }
    }

    void probeSetsCaption_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("caption");
        QTest::newRow("writable") << "" << "Enable";
        QTest::newRow("read-only attribute") << "readOnly" << "Disable";
        QTest::newRow("lock switch") << "writeProtectSwitch" << "Disable";
        QTest::newRow("system policy") << "policy" << "Disable";
    }

    void probeSetsCaption()
    {
        QFETCH(QString, state);
        QFETCH(QString, caption);
        MachineFixture machine;
        if (state == QLatin1String("policy"))
            page_test::setWriteProtectPolicy(1);
        else if (!state.isEmpty())
            page_test::setDiskFlag(2, state, true);
        Page page;
        QCOMPARE(page_test::items(page.comboBox()), (QStringList{"KINGSTON (E:)", "SDCARD (F:)"}));
        QCOMPARE(page.caption(), caption);
        // The probe leaves nothing behind.
        QVERIFY(!QFile::exists(machine.path("drives/E/tmp.txt")));
        // Each selection probes again: the SD card is writable unless the policy holds.
        page.comboBox()->setCurrentIndex(1);
        QCOMPARE(page.caption(), state == QLatin1String("policy") ? QStringLiteral("Disable") : QStringLiteral("Enable"));
    }

    void probeNeverTouchesAUsersFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file") << "file";
        QTest::newRow("folder") << "folder";
        QTest::newRow("link to a file") << "link";
        QTest::newRow("dangling link") << "dangling";
    }

    void probeNeverTouchesAUsersFile()
    {
        QFETCH(QString, kind);
        MachineFixture machine;
        const QString userFile = machine.path("drives/E/tmp.txt");
        const QString linkTarget = machine.path("elsewhere.txt");
        const QByteArray bytes("the user's own notes\r\n");
        if (kind == QLatin1String("file")) {
            QFile file(userFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(userFile));
        } else {
            if (kind == QLatin1String("link")) {
                QFile target(linkTarget);
                QVERIFY(target.open(QIODevice::WriteOnly));
                target.write(bytes);
            }
            QVERIFY(QFile::link(linkTarget, userFile));
        }
        Page page;
        QCOMPARE(page.caption(), QStringLiteral("Enable"));
        if (kind == QLatin1String("file"))
            QCOMPARE(fileBytes(userFile), bytes);
        if (kind == QLatin1String("folder"))
            QVERIFY(QFileInfo(userFile).isDir());
        if (kind == QLatin1String("link")) {
            QCOMPARE(QFileInfo(userFile).symLinkTarget(), linkTarget);
            QCOMPARE(fileBytes(linkTarget), bytes);
        }
        if (kind == QLatin1String("dangling")) {
            QVERIFY(QFileInfo(userFile).isSymLink());
            QVERIFY(!QFile::exists(linkTarget));
        }
        // Only the user's entries and the stick's own files remain.
        const QStringList rootEntries = QDir(machine.path("drives/E")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        QCOMPARE(rootEntries.filter(QStringLiteral("tmp")), QStringList{"tmp.txt"});
    }

    void diskScriptBytes()
    {
        QCOMPARE(write_protection::diskScript(2, write_protection::Direction::Set),
                 QByteArray("select disk 2\r\nattributes disk set readonly"));
        QCOMPARE(write_protection::diskScript(13, write_protection::Direction::Clear),
                 QByteArray("select disk 13\r\nattributes disk clear readonly"));
        QCOMPARE(write_protection::diskQueryScript(2), QByteArray("select disk 2\r\nattributes disk"));
    }

    // Enable, then Disable, on the demo stick: the disk's attribute changes,
    // the caption follows the drive, and the events come in order.
    void enableThenDisable()
    {
        MachineFixture machine;
        EventLog log;
        Page page;
        QCOMPARE(page.caption(), QStringLiteral("Enable"));

        DialogAnswerer answerer;
        page_test::press(page.button());
        QVERIFY(host::Machine::isDriveReadOnly(QStringLiteral("E:")));
        QCOMPARE(page.caption(), QStringLiteral("Disable"));
        QCOMPARE(diskPartRuns(), QStringList{"diskpart.exe /s change_attrib.txt"});
        QVERIFY(!QFile::exists(QStringLiteral("change_attrib.txt")));

        page_test::press(page.button());
        QVERIFY(!host::Machine::isDriveReadOnly(QStringLiteral("E:")));
        QCOMPARE(page.caption(), QStringLiteral("Enable"));
        QCOMPARE(diskPartRuns().size(), 2);

        QCOMPARE(answerer.dialogs().size(), 2);
        for (const DialogAnswerer::Seen &seen : answerer.dialogs()) {
            QCOMPARE(seen.title, QStringLiteral("Operation Completed"));
            QCOMPARE(seen.message, QStringLiteral("Please click the button below to view."));
            QCOMPARE(seen.buttonText, QStringLiteral("View"));
        }
        const QList<QJsonObject> expected{
            eventOf("WriteProtection", "Click_Enable"),
            eventOf("WriteProtection", "Result_Enable", "{\"Enableresult\": \"Success\"}"),
            eventOf("WriteCompleted", "Click_View"),
            eventOf("WriteProtection", "Click_Disable"),
            eventOf("WriteProtection", "Result_Disable", "{\"Disableresult\": \"Success\"}"),
            eventOf("WriteCompleted", "Click_View"),
        };
        QCOMPARE(page_test::withoutUsbReports(log.events()), expected);
        // "View" asked the shell to open the stick's root, twice.
        const QByteArray opened = fileBytes(machine.path("shell-log.txt"));
        QCOMPARE(opened.count(QFile::encodeName(QDir(machine.path("drives/E")).absolutePath())), 2);
        QVERIFY(page.progressLine()->isHidden());
    }

    // The list was made before the stick was swapped: nothing may run on
    // whatever disk now has that number.
    void staleDriveRunsNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("letter now on a local disk") << "local";
        QTest::newRow("drive gone") << "gone";
    }

    void staleDriveRunsNothing()
    {
        QFETCH(QString, change);
        MachineFixture machine;
        EventLog log;
        Page page;
        QCOMPARE(page.caption(), QStringLiteral("Enable"));
        QVERIFY(host::Machine::updateProfile([&](QJsonObject &profile) {
            QJsonArray volumes = profile.value(QStringLiteral("volumes")).toArray();
            if (change == QLatin1String("local"))
                volumes.replace(2, volume("E:\\", "KINGSTON", 1, "drives/E"));
            else
                volumes.removeAt(2);
            profile.insert(QStringLiteral("volumes"), volumes);
        }));
        if (change == QLatin1String("gone"))
            page_test::rescanDrives(); // the inventory no longer has it

        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(diskPartRuns(), QStringList());
        QVERIFY(!host::Machine::diskRefusesWrites(host::Machine::diskEntry(host::Machine::profile(), 1)));
        QCOMPARE(answerer.dialogs().size(), 1);
        QVERIFY(answerer.dialogs().first().textFits);
        QCOMPARE(answerer.dialogs().first().buttonText, QStringLiteral("OK"));
        QVERIFY(answerer.dialogs().first().message.contains(QStringLiteral("choose the drive again")));
        QCOMPARE(page_test::withoutUsbReports(log.events()), QList<QJsonObject>{eventOf("WriteProtection", "Click_Enable")});
    }

    // Clearing that leaves the drive unwritable is reported as it is, with
    // the most likely cause.
    void clearingThatDidNotWork_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("system policy") << "policy" << "WriteProtect";
        QTest::newRow("lock switch") << "switch" << "Slide the switch";
        QTest::newRow("unknown") << "missing root" << "still refuses writing";
        QTest::newRow("system policy, applies at the next plug-in") << "policy" << "next plug-in";
        QTest::newRow("removable-disk policy") << "denyWrite" << "Deny_Write";
        QTest::newRow("BitLocker policy") << "bitLocker" << "RDVDenyWriteAccess";
        // The cause is asked of the system, not read from diskpart's words.
        QTest::newRow("lock switch, German diskpart") << "switch in German" << "Slide the switch";
    }

    void clearingThatDidNotWork()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, messagePart);
        MachineFixture machine;
        EventLog log;
        page_test::setDiskFlag(2, QStringLiteral("readOnly"), true);
        if (obstacle == QLatin1String("policy")) {
            page_test::setWriteProtectPolicy(1);
        } else if (obstacle == QLatin1String("denyWrite")) {
            page_test::setMachineDword(QStringLiteral("SOFTWARE\\Policies\\Microsoft\\Windows\\RemovableStorageDevices\\"
                                                      "{53f5630d-b6bf-11d0-94f2-00a0c91efb8b}"),
                                       QStringLiteral("Deny_Write"), 1);
        } else if (obstacle == QLatin1String("bitLocker")) {
            page_test::setMachineDword(QStringLiteral("SYSTEM\\CurrentControlSet\\Policies\\Microsoft\\FVE"),
                                       QStringLiteral("RDVDenyWriteAccess"), 1);
        } else if (obstacle.startsWith(QLatin1String("switch"))) {
            page_test::setDiskFlag(2, QStringLiteral("writeProtectSwitch"), true);
            if (obstacle.endsWith(QLatin1String("German")))
                machine.setProfileEntry(QStringLiteral("language"), QStringLiteral("de-DE"));
        } else {
            QVERIFY(QDir(machine.path("drives/E")).removeRecursively());
        }
        Page page;
        QCOMPARE(page.caption(), QStringLiteral("Disable"));

        DialogAnswerer answerer;
        page_test::press(page.button());
        // diskpart did clear the attribute; the drive still refuses.
        QVERIFY(!host::Machine::diskEntry(host::Machine::profile(), 2).value(QStringLiteral("readOnly")).toBool());
        QCOMPARE(page.caption(), QStringLiteral("Disable"));
        QCOMPARE(answerer.dialogs().size(), 1);
        QVERIFY(answerer.dialogs().first().textFits);
        const DialogAnswerer::Seen seen = answerer.dialogs().first();
        QCOMPARE(seen.buttonText, QStringLiteral("OK"));
        QVERIFY2(seen.message.contains(messagePart), qPrintable(seen.message));
        QCOMPARE(log.withActivity(QStringLiteral("Result_Disable")),
                 QList<QJsonObject>{eventOf("WriteProtection", "Result_Disable", "{\"Disableresult\": \"Null\"}")});
    }

    // A disk whose volume keeps the writability it was mounted with: the
    // attribute read back says diskpart did its work, so the volume is
    // dismounted and mounted afresh, unless files open on it refuse the lock.
    void remountToApply_data()
    {
        QTest::addColumn<bool>("clearing");
        QTest::addColumn<bool>("filesOpen");
        QTest::addColumn<QString>("captionAfter");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("messagePart");
        QTest::addColumn<QByteArray>("attribute");
        QTest::newRow("cleared, applied by the dismount")
            << true << false << "Enable" << "Operation Completed" << "click the button below"
            << QByteArray("{\"Disableresult\": \"Success\"}");
        QTest::newRow("set, applied by the dismount")
            << false << false << "Disable" << "Operation Completed" << "click the button below"
            << QByteArray("{\"Enableresult\": \"Success\"}");
        QTest::newRow("cleared, files open")
            << true << true << "Disable" << "Write Protection Still On" << "Close what uses the drive"
            << QByteArray("{\"Disableresult\": \"Null\"}");
        QTest::newRow("set, files open")
            << false << true << "Enable" << "Write Protection Not Set" << "Close what uses the drive"
            << QByteArray("{\"Enableresult\": \"Null\"}");
    }

    void remountToApply()
    {
        QFETCH(bool, clearing);
        QFETCH(bool, filesOpen);
        QFETCH(QString, captionAfter);
        QFETCH(QString, title);
        QFETCH(QString, messagePart);
        QFETCH(QByteArray, attribute);
        MachineFixture machine;
        EventLog log;
        machine.setDiskEntry(2, QStringLiteral("remountToApply"), true);
        machine.setDiskEntry(2, QStringLiteral("readOnly"), clearing);
        if (filesOpen)
            machine.setProfileEntry(QStringLiteral("faults"),
                                    QJsonObject{{QStringLiteral("volumeLockFails"), QJsonArray{QStringLiteral("E:")}}});
        Page page;
        QCOMPARE(page.caption(), clearing ? QStringLiteral("Disable") : QStringLiteral("Enable"));

        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(diskPartRuns(), QStringList{"diskpart.exe /s change_attrib.txt"});
        // The attribute changed in every case; the volume follows only once
        // it was mounted again.
        QCOMPARE(host::Machine::diskEntry(host::Machine::profile(), 2).value(QStringLiteral("readOnly")).toBool(), !clearing);
        QCOMPARE(host::Machine::isDriveReadOnly(QStringLiteral("E:")), filesOpen == clearing);
        QCOMPARE(page.caption(), captionAfter);
        QCOMPARE(answerer.dialogs().size(), 1);
        const DialogAnswerer::Seen seen = answerer.dialogs().first();
        QVERIFY(seen.textFits);
        QCOMPARE(seen.title, title);
        QVERIFY2(seen.message.contains(messagePart), qPrintable(seen.message));
        if (filesOpen)
            QVERIFY2(seen.message.contains(QStringLiteral("re-insert")), qPrintable(seen.message));
        const QString result = clearing ? QStringLiteral("Result_Disable") : QStringLiteral("Result_Enable");
        QCOMPARE(log.withActivity(result),
                 QList<QJsonObject>{eventOf("WriteProtection", result.toLatin1().constData(), attribute.constData())});
    }

    // Whatever already stands at the script's name is never written
    // through: a link or a hard-linked name is removed as a name, and a
    // folder or a named pipe stops the operation before anything runs.
    void plantedScriptEntry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("runs");
        QTest::newRow("link to a file elsewhere") << "link" << true;
        QTest::newRow("link to machine.json") << "machine link" << true;
        QTest::newRow("dangling link") << "dangling" << true;
        QTest::newRow("hard link to a file elsewhere") << "hard link" << true;
        QTest::newRow("named pipe") << "pipe" << false;
        QTest::newRow("folder") << "folder" << false;
    }

    void plantedScriptEntry()
    {
        QFETCH(QString, kind);
        QFETCH(bool, runs);
        MachineFixture machine;
        EventLog log;
        const QString script = QDir::current().absoluteFilePath(QStringLiteral("change_attrib.txt"));
        const auto cleanUp = qScopeGuard([&] {
            QFileInfo(script).isDir() && !QFileInfo(script).isSymLink() ? void(QDir().rmdir(script))
                                                                          : void(QFile::remove(script));
        });
        const QString elsewhere = machine.path("elsewhere.txt");
        const QString nowhere = machine.path("nowhere.txt");
        const QByteArray bytes("someone else's file\r\n");
        {
            QFile file(elsewhere);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const QByteArray profileBefore = fileBytes(machine.path("machine.json"));
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(elsewhere, script));
        else if (kind == QLatin1String("machine link"))
            QVERIFY(QFile::link(machine.path("machine.json"), script));
        else if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(nowhere, script));
        else if (kind == QLatin1String("hard link"))
            QCOMPARE(::link(QFile::encodeName(elsewhere).constData(), QFile::encodeName(script).constData()), 0);
        else if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(script).constData(), 0644), 0);
        else
            QVERIFY(QDir().mkdir(script));

        Page page;
        QCOMPARE(page.caption(), QStringLiteral("Enable"));
        DialogAnswerer answerer;
        page_test::press(page.button());

        // What the entry pointed to is as it was, byte for byte.
        QCOMPARE(fileBytes(elsewhere), bytes);
        QVERIFY(!QFileInfo::exists(nowhere) && !QFileInfo(nowhere).isSymLink());
        const QByteArray profileAfter = fileBytes(machine.path("machine.json"));
        QVERIFY(!profileAfter.contains("select disk"));
        QCOMPARE(answerer.dialogs().size(), 1);
        QVERIFY(answerer.dialogs().first().textFits);
        if (runs) {
            QCOMPARE(diskPartRuns(), QStringList{"diskpart.exe /s change_attrib.txt"});
            QVERIFY(host::Machine::isDriveReadOnly(QStringLiteral("E:")));
            QCOMPARE(page.caption(), QStringLiteral("Disable"));
            // The planted name went with the script.
            QVERIFY(!QFileInfo::exists(script) && !QFileInfo(script).isSymLink());
            QCOMPARE(answerer.dialogs().first().title, QStringLiteral("Operation Completed"));
        } else {
            QCOMPARE(diskPartRuns(), QStringList());
            QCOMPARE(profileAfter, profileBefore);
            QCOMPARE(page.caption(), QStringLiteral("Enable"));
            QVERIFY(kind == QLatin1String("folder") ? QFileInfo(script).isDir()
                                                    : QFileInfo(script).isFile() == false && QFileInfo::exists(script));
            QCOMPARE(answerer.dialogs().first().title, QStringLiteral("Nothing Was Done"));
            QVERIFY2(answerer.dialogs().first().message.contains(QStringLiteral("nothing was run")),
                     qPrintable(answerer.dialogs().first().message));
            QCOMPARE(log.withActivity(QStringLiteral("Result_Enable")),
                     QList<QJsonObject>{eventOf("WriteProtection", "Result_Enable", "{\"Enableresult\": \"Null\"}")});
        }
    }

    // A script that cannot be written is never run: the file could hold an
    // older script for another disk.
    void unwritableScriptRunsNothing()
    {
        MachineFixture machine;
        EventLog log;
        Page page;
        QVERIFY(QDir().mkpath(QStringLiteral("change_attrib.txt")));
        DialogAnswerer answerer;
        page_test::press(page.button());
        QDir().rmdir(QStringLiteral("change_attrib.txt"));
        QCOMPARE(diskPartRuns(), QStringList());
        QCOMPARE(page.caption(), QStringLiteral("Enable"));
        QCOMPARE(answerer.dialogs().size(), 1);
        QVERIFY(answerer.dialogs().first().textFits);
        QCOMPARE(answerer.dialogs().first().buttonText, QStringLiteral("OK"));
        QCOMPARE(log.withActivity(QStringLiteral("Result_Enable")),
                 QList<QJsonObject>{eventOf("WriteProtection", "Result_Enable", "{\"Enableresult\": \"Null\"}")});
    }

    // A tray "Show" during an operation must not re-probe the page under it:
    // the reload waits for the end of the operation and its result.
    void reloadDuringOperationWaits()
    {
        MachineFixture machine;
        // Device requests slow enough that the operation is surely running.
        machine.setProfileEntry(QStringLiteral("faults"), QJsonObject{{QStringLiteral("deviceDelayMs"), 200}});
        Page page;
        QStringList itemsDuringOperation;
        QString captionDuringOperation;
        bool progressShown = false;
        QTimer::singleShot(50, page.page, [&] {
            progressShown = page.progressLine()->isVisibleTo(page.page);
            page.page->reloadDriveList();
            itemsDuringOperation = page_test::items(page.comboBox());
            captionDuringOperation = page.caption();
        });
        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(itemsDuringOperation, (QStringList{"KINGSTON (E:)", "SDCARD (F:)"}));
        QCOMPARE(captionDuringOperation, QStringLiteral("Enable"));
        QVERIFY(progressShown);
        // The held-back reload ran after the result: the list is refilled and
        // the first drive probed afresh (now read-only).
        QCOMPARE(page_test::items(page.comboBox()), (QStringList{"KINGSTON (E:)", "SDCARD (F:)"}));
        QCOMPARE(page.caption(), QStringLiteral("Disable"));
        QCOMPARE(answerer.dialogs().size(), 1);
        QVERIFY(answerer.dialogs().first().textFits);
        QCOMPARE(answerer.dialogs().first().title, QStringLiteral("Operation Completed"));
    }

    void closingTheResultReportsClose()
    {
        MachineFixture machine;
        EventLog log;
        Page page;
        DialogAnswerer answerer(DialogAnswerer::Answer::CloseBox);
        page_test::press(page.button());
        QCOMPARE(log.events().last(), eventOf("WriteCompleted", "Click_Close"));
    }

private:
    QScopedPointer<QTemporaryDir> m_workDir;
    QString m_previousDir;
    // Another operation on this PC (the console program's, say) holds the
    // operation lock: the press runs nothing and says why.
    void busyRunsNothing()
    {
        MachineFixture machine;
        EventLog log;
        Page page;
        QCOMPARE(page.caption(), QStringLiteral("Enable"));
        const platform::OperationLock otherOperation;
        QCOMPARE(otherOperation.state(), platform::OperationLock::State::Held);

        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(diskPartRuns(), QStringList());
        QVERIFY(!host::Machine::isDriveReadOnly(QStringLiteral("E:")));
        const QString busyBox = page_test::busyBoxProblem(answerer.dialogs());
        QVERIFY2(busyBox.isEmpty(), qPrintable(busyBox));
        QCOMPARE(page_test::withoutUsbReports(log.events()), QList<QJsonObject>{eventOf("WriteProtection", "Click_Enable")});
    }

};

QTEST_MAIN(TestWriteProtectionPage)
#include "tst_write_protection_page.moc"
