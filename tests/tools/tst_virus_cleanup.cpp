#include "app/language.h"
#include "machine/machine.h"
#include "machine/shortcut_file.h"
#include "machine/shortcut_virus.h"
#include "platform/shortcut_reader.h"
#include "support/machine_fixture.h"
#include "tools/file_fixing_job.h"
#include "tools/fix_usb_widget.h"
#include "tools/quarantine_restore.h"
#include "tools/virus_cleanup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using virus_cleanup::Status;

namespace {

const QString kCmd = QStringLiteral("C:\\Windows\\System32\\cmd.exe");
const QString kBlank = QString(QChar(0x00A0));

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The host path of a path on the fixture's stick E:.
QString onStick(const MachineFixture &machine, const QString &windowsPath)
{
    Q_ASSERT(windowsPath.startsWith(QLatin1String("E:\\")));
    return machine.path(QStringLiteral("drives/E/") + windowsPath.mid(3).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

void writeShortcut(const MachineFixture &machine, const QString &windowsPath, const QString &target,
                   const QString &arguments = QString(), const QString &workingDirectory = QString())
{
    writeBytes(onStick(machine, windowsPath), host::shortcutFileBytes(target, arguments, workingDirectory));
}

// Every file below the stick's folder, as Windows paths, with its bytes.
QMap<QString, QByteArray> stickFiles(const MachineFixture &machine)
{
    QMap<QString, QByteArray> files;
    const QString root = machine.path(QStringLiteral("drives/E"));
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QStringLiteral("E:\\") + QDir(root).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('\\')),
                     bytesOf(path));
    }
    return files;
}

QString quarantineRoot(const MachineFixture &machine)
{
    return machine.path(QStringLiteral("ProgramData/Orvane Tandry/Quarantine"));
}

virus_cleanup::Result clean(const MachineFixture &machine)
{
    return virus_cleanup::cleanDrive(QStringLiteral("E:"), quarantineRoot(machine),
                                     QDateTime(QDate(2026, 12, 13), QTime(8, 45, 10)));
}

void infect(MachineFixture &machine)
{
    machine.setProfileEntry(QStringLiteral("faults"),
                            QJsonObject{{QStringLiteral("shortcutVirus"), QJsonArray{QStringLiteral("E:")}}});
}

// The drive a table row starts from.
void prepare(MachineFixture &machine, const QString &setup)
{
    if (setup == QLatin1String("typical infection")) {
        infect(machine);
    } else if (setup == QLatin1String("read-only stick")) {
        infect(machine);
        QJsonArray disks = machine.profile().value(QStringLiteral("disks")).toArray();
        for (int i = 0; i < disks.size(); ++i) {
            QJsonObject disk = disks.at(i).toObject();
            if (disk.value(QStringLiteral("number")).toInt() == 2)
                disk.insert(QStringLiteral("readOnly"), true);
            disks.replace(i, disk);
        }
        machine.setProfileEntry(QStringLiteral("disks"), disks);
    } else if (setup == QLatin1String("documents")) {
        writeShortcut(machine, QStringLiteral("E:\\Thesis.lnk"), QStringLiteral("E:\\Documents\\thesis-final.docx"));
        writeShortcut(machine, QStringLiteral("E:\\Holiday.lnk"), QStringLiteral("E:\\Photos"));
        writeShortcut(machine, QStringLiteral("E:\\Photos\\Budget.lnk"), QStringLiteral("D:\\Projects\\budget-2026.xlsx"));
        writeShortcut(machine, QStringLiteral("E:\\Notepad.lnk"), QStringLiteral("C:\\Windows\\notepad.exe"),
                      QStringLiteral("E:\\Documents\\notes.txt"));
    } else if (setup == QLatin1String("outside the drive")) {
        writeShortcut(machine, QStringLiteral("E:\\Setup.lnk"), QStringLiteral("D:\\Private\\setup.vbs"));
        writeBytes(machine.path(QStringLiteral("drives/D/Private/setup.vbs")), "' on D:\r\n");
    } else if (setup == QLatin1String("script outside the drive")) {
        writeShortcut(machine, QStringLiteral("E:\\Photos.lnk"), kCmd, QStringLiteral("/c start D:\\Private\\run.vbs"));
        writeBytes(machine.path(QStringLiteral("drives/D/Private/run.vbs")), "' on D:\r\n");
    } else if (setup == QLatin1String("script in a top-level folder")) {
        writeShortcut(machine, QStringLiteral("E:\\Photos\\Slides.lnk"), QStringLiteral("C:\\Windows\\System32\\WScript.exe"),
                      QStringLiteral("//B \"show.js\""));
        writeBytes(onStick(machine, QStringLiteral("E:\\Photos\\show.js")), "// virus\r\n");
        writeShortcut(machine, QStringLiteral("E:\\Photos\\Deep\\Lower.lnk"), kCmd);
    } else if (setup == QLatin1String("program on the drive")) {
        writeShortcut(machine, QStringLiteral("E:\\Documents.lnk"), QStringLiteral("E:\\RECYCLER\\svchost.exe"));
        writeBytes(onStick(machine, QStringLiteral("E:\\RECYCLER\\svchost.exe")), QByteArray("MZ\x90\x00", 4));
    } else if (setup == QLatin1String("autorun without command")) {
        // The demo stick's own autorun.inf holds only a label.
    } else if (setup == QLatin1String("autorun with command")) {
        writeBytes(onStick(machine, QStringLiteral("E:\\autorun.inf")),
                   "[AutoRun]\r\nlabel=KINGSTON\r\nshell\\explore\\command = RECYCLER\\svchost.exe\r\n");
    } else if (setup == QLatin1String("damaged shortcuts")) {
        writeBytes(onStick(machine, QStringLiteral("E:\\Empty.lnk")), QByteArray());
        writeBytes(onStick(machine, QStringLiteral("E:\\Noise.lnk")), QByteArray(700, '\xA5'));
        writeBytes(onStick(machine, QStringLiteral("E:\\Cut.lnk")), host::shortcutFileBytes(kCmd).left(90));
        writeShortcut(machine, QStringLiteral("E:\\Photos.lnk"), kCmd, QStringLiteral("/c start x.vbs"));
    } else if (setup == QLatin1String("link")) {
        const QString outside = machine.path(QStringLiteral("outside.lnk"));
        writeBytes(outside, host::shortcutFileBytes(kCmd));
        QVERIFY(QFile::link(outside, onStick(machine, QStringLiteral("E:\\Photos.lnk"))));
    } else {
        QFAIL("unknown setup");
    }
}

} // namespace

class TstVirusCleanup : public QObject
{
    Q_OBJECT

private slots:
    // The program's English texts, plural forms included, as it starts.
    void initTestCase()
    {
        qputenv("ORVANE_LANGUAGE", "en");
        QCOMPARE(language::install(qApp), QStringLiteral("en"));
    }
    void readerReadsWhatTheWriterWrote_data();
    void readerReadsWhatTheWriterWrote();
    void readerRefusesDamage_data();
    void readerRefusesDamage();
    void cleanUpTable_data();
    void cleanUpTable();
    void plantedOnlyOnce();
    void manifestMatchesTheMovedFiles();
    void restorePutsBackByteForByte();
    void restoreRefusesATakenPlace();
    void restoreRefusesAlteredFiles();
    void pressWithTheOptionOffMovesNothing();
    void pressReportsTheCount();
    void resultAttributeKeepsItsKeys_data();
    void resultAttributeKeepsItsKeys();
    void messagesFitTheBox_data();
    void messagesFitTheBox();
    void readOnlyStickIsSaid();
    void plantedQuarantineFolderIsNeverFollowed_data();
    void plantedQuarantineFolderIsNeverFollowed();
};

void TstVirusCleanup::readerReadsWhatTheWriterWrote_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("workingDirectory");
    QTest::newRow("interpreter") << kCmd << QStringLiteral("/c start \"\" wscript.exe x.vbs & exit") << QString();
    QTest::newRow("document") << QStringLiteral("E:\\Documents\\thesis-final.docx") << QString() << QString();
    QTest::newRow("all three") << QStringLiteral("C:\\Windows\\System32\\mshta.exe")
                               << QStringLiteral("E:\\run.hta ") + kBlank << QStringLiteral("E:\\");
}

void TstVirusCleanup::readerReadsWhatTheWriterWrote()
{
    QFETCH(QString, target);
    QFETCH(QString, arguments);
    QFETCH(QString, workingDirectory);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.lnk"));
    writeBytes(path, host::shortcutFileBytes(target, arguments, workingDirectory));
    const platform::Shortcut shortcut = platform::readShortcut(path);
    QVERIFY(shortcut.readable);
    QCOMPARE(shortcut.target, target);
    QCOMPARE(shortcut.arguments, arguments);
    QCOMPARE(shortcut.workingDirectory, workingDirectory);
}

void TstVirusCleanup::readerRefusesDamage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = host::shortcutFileBytes(kCmd, QStringLiteral("/c x"));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("[InternetShortcut]\r\nURL=http://x\r\n");
    QTest::newRow("header only, cut") << good.left(40);
    QByteArray wrongClass = good;
    wrongClass[4] = '\x02';
    QTest::newRow("wrong class id") << wrongClass;
}

void TstVirusCleanup::readerRefusesDamage()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.lnk"));
    writeBytes(path, bytes);
    QVERIFY(!platform::readShortcut(path).readable);
}

void TstVirusCleanup::cleanUpTable_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("moved");
    QTest::addColumn<QStringList>("unreadable");

    QTest::newRow("typical infection")
        << "typical infection" << int(Status::Moved)
        << QStringList{"E:\\Documents.lnk", "E:\\Photos.lnk", "E:\\WindowsServices.vbs", "E:\\autorun.inf"}
        << QStringList();
    QTest::newRow("shortcuts to documents and folders left alone")
        << "documents" << int(Status::NothingFound) << QStringList() << QStringList();
    QTest::newRow("shortcut to a script outside the drive left alone")
        << "outside the drive" << int(Status::NothingFound) << QStringList() << QStringList();
    QTest::newRow("a script outside the drive stays, its shortcut goes")
        << "script outside the drive" << int(Status::Moved) << QStringList{"E:\\Photos.lnk"} << QStringList();
    QTest::newRow("top-level folder, not deeper")
        << "script in a top-level folder" << int(Status::Moved)
        << QStringList{"E:\\Photos\\Slides.lnk", "E:\\Photos\\show.js"} << QStringList();
    QTest::newRow("program on the drive")
        << "program on the drive" << int(Status::Moved)
        << QStringList{"E:\\Documents.lnk", "E:\\RECYCLER\\svchost.exe"} << QStringList();
    QTest::newRow("autorun.inf without a command left alone")
        << "autorun without command" << int(Status::NothingFound) << QStringList() << QStringList();
    QTest::newRow("autorun.inf with a shell command")
        << "autorun with command" << int(Status::Moved) << QStringList{"E:\\autorun.inf"} << QStringList();
    QTest::newRow("read-only stick: nothing moved")
        << "read-only stick" << int(Status::DriveReadOnly) << QStringList() << QStringList();
    QTest::newRow("damaged shortcuts skipped")
        << "damaged shortcuts" << int(Status::Moved) << QStringList{"E:\\Photos.lnk"}
        << QStringList{"E:\\Cut.lnk", "E:\\Empty.lnk", "E:\\Noise.lnk"};
    QTest::newRow("a link is never read")
        << "link" << int(Status::NothingFound) << QStringList() << QStringList();
}

void TstVirusCleanup::cleanUpTable()
{
    QFETCH(QString, setup);
    QFETCH(int, status);
    QFETCH(QStringList, moved);
    QFETCH(QStringList, unreadable);

    MachineFixture machine;
    QVERIFY(machine.isValid());
    prepare(machine, setup);
    if (QTest::currentTestFailed())
        return;
    // The first use of the drive folder plants the infection of the switch.
    QVERIFY(!host::Machine::driveFolder(QStringLiteral("E:")).isEmpty());
    const QMap<QString, QByteArray> before = stickFiles(machine);
    const QByteArray onD = bytesOf(machine.path(QStringLiteral("drives/D/Private/run.vbs")))
                         + bytesOf(machine.path(QStringLiteral("drives/D/Private/setup.vbs")));

    const virus_cleanup::Result result = clean(machine);
    QCOMPARE(int(result.status), status);
    QStringList unreadableFound = result.unreadableShortcuts;
    unreadableFound.sort();
    QCOMPARE(unreadableFound, unreadable);

    // Exactly the listed files left the stick; every other file is as it was.
    const QMap<QString, QByteArray> after = stickFiles(machine);
    QStringList gone;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (!after.contains(it.key()))
            gone.append(it.key());
        else
            QCOMPARE(after.value(it.key()), it.value());
    }
    QCOMPARE(gone, moved);
    QCOMPARE(after.size(), before.size() - moved.size());
    QCOMPARE(result.moved(), moved.size());
    QCOMPARE(bytesOf(machine.path(QStringLiteral("drives/D/Private/run.vbs")))
                 + bytesOf(machine.path(QStringLiteral("drives/D/Private/setup.vbs"))),
             onD);

    if (setup == QLatin1String("read-only stick"))
        QCOMPARE(result.notMoved.size(), 4);
    if (setup.endsWith(QLatin1String("infection"))) {
        // The user's files stay in the folder the virus hid them in.
        QCOMPARE(result.blankFolder, QStringLiteral("E:\\") + kBlank);
        QVERIFY(after.contains(QStringLiteral("E:\\") + kBlank + QStringLiteral("\\Photos\\holiday-001.jpg")));
        QVERIFY(after.contains(QStringLiteral("E:\\") + kBlank + QStringLiteral("\\Documents\\thesis-final.docx")));
        QCOMPARE(result.shortcuts, 2);
        QCOMPARE(result.scripts, 1);
        QCOMPARE(result.autoruns, 1);
    }
    QCOMPARE(QFileInfo::exists(quarantineRoot(machine) + QStringLiteral("/2026-12-13_08-45-10")), !moved.isEmpty());
}

void TstVirusCleanup::plantedOnlyOnce()
{
    MachineFixture machine;
    infect(machine);
    QVERIFY(!host::Machine::driveFolder(QStringLiteral("E:")).isEmpty());
    QVERIFY(clean(machine).moved() > 0);
    const QJsonObject record = host::Machine::readDocument(QStringLiteral("shortcut-virus.json"));
    QCOMPARE(record.value(QStringLiteral("planted")).toArray(), QJsonArray{QStringLiteral("E:")});
    // The marks of the infection went to attributes.json.
    const QJsonObject attributes = host::Machine::readDocument(QStringLiteral("attributes.json"));
    QCOMPARE(attributes.value(QStringLiteral("E:\\") + kBlank).toString(), QStringLiteral("HS"));
    QCOMPARE(attributes.value(QStringLiteral("E:\\WindowsServices.vbs")).toString(), QStringLiteral("HSA"));
    // Another process would not plant it again either: the record says so.
    host::plantShortcutVirusIfDue(QStringLiteral("E:"), machine.path(QStringLiteral("drives/E")));
    QVERIFY(!QFileInfo::exists(onStick(machine, QStringLiteral("E:\\Photos.lnk"))));
}

void TstVirusCleanup::manifestMatchesTheMovedFiles()
{
    MachineFixture machine;
    infect(machine);
    QVERIFY(!host::Machine::driveFolder(QStringLiteral("E:")).isEmpty());
    const QMap<QString, QByteArray> before = stickFiles(machine);
    const virus_cleanup::Result result = clean(machine);
    QCOMPARE(result.status, Status::Moved);

    QFile file(result.setFolder + QStringLiteral("/manifest.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(manifest.value(QStringLiteral("drive")).toString(), QStringLiteral("E:"));
    const QJsonArray items = manifest.value(QStringLiteral("items")).toArray();
    QCOMPARE(items.size(), 4);
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        const QString original = item.value(QStringLiteral("originalPath")).toString();
        QVERIFY2(before.contains(original), qPrintable(original));
        const QByteArray stored = bytesOf(result.setFolder + QLatin1Char('/') + item.value(QStringLiteral("storedAs")).toString());
        QCOMPARE(stored, before.value(original));
        const QString sha = QString::fromLatin1(QCryptographicHash::hash(stored, QCryptographicHash::Sha256).toHex());
        QCOMPARE(item.value(QStringLiteral("sha256")).toString(), sha);
        QCOMPARE(qint64(item.value(QStringLiteral("size")).toDouble()), qint64(stored.size()));
        QVERIFY(!item.value(QStringLiteral("reason")).toString().isEmpty());
        QVERIFY(QDateTime::fromString(item.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs).isValid());
    }
}

void TstVirusCleanup::restorePutsBackByteForByte()
{
    MachineFixture machine;
    infect(machine);
    QVERIFY(!host::Machine::driveFolder(QStringLiteral("E:")).isEmpty());
    const QMap<QString, QByteArray> before = stickFiles(machine);
    const virus_cleanup::Result result = clean(machine);
    QCOMPARE(result.moved(), 4);

    const QList<virus_cleanup::QuarantineSet> sets = virus_cleanup::listSets(quarantineRoot(machine));
    QCOMPARE(sets.size(), 1);
    QCOMPARE(sets.first().originalPaths.size(), 4);
    const virus_cleanup::RestoreResult restored = virus_cleanup::restoreSet(sets.first().folder);
    QCOMPARE(restored.status, virus_cleanup::RestoreStatus::Restored);
    QCOMPARE(stickFiles(machine), before);
    QVERIFY(virus_cleanup::listSets(quarantineRoot(machine)).isEmpty());
    QVERIFY(!QFileInfo::exists(sets.first().folder));
}

void TstVirusCleanup::restoreRefusesATakenPlace()
{
    MachineFixture machine;
    infect(machine);
    QVERIFY(!host::Machine::driveFolder(QStringLiteral("E:")).isEmpty());
    const virus_cleanup::Result result = clean(machine);
    QCOMPARE(result.moved(), 4);
    // The user made a folder of that name since: it must not be replaced.
    QVERIFY(QDir().mkpath(onStick(machine, QStringLiteral("E:\\Photos.lnk"))));
    writeBytes(onStick(machine, QStringLiteral("E:\\autorun.inf")), "[AutoRun]\r\nlabel=MINE\r\n");
    const QMap<QString, QByteArray> before = stickFiles(machine);

    const virus_cleanup::RestoreResult restored = virus_cleanup::restoreSet(result.setFolder);
    QCOMPARE(restored.status, virus_cleanup::RestoreStatus::Occupied);
    QCOMPARE(restored.occupied, (QStringList{"E:\\Photos.lnk", "E:\\autorun.inf"}));
    QVERIFY(restored.restored.isEmpty());
    QCOMPARE(stickFiles(machine), before);
    QVERIFY(QFileInfo(onStick(machine, QStringLiteral("E:\\Photos.lnk"))).isDir());
    QCOMPARE(virus_cleanup::listSets(quarantineRoot(machine)).size(), 1);
    const QString message = virus_cleanup::restoreMessage(restored);
    QVERIFY2(message.contains(QLatin1String("E:\\Photos.lnk")), qPrintable(message));
    QVERIFY(message.contains(QLatin1String("Nothing was put back")));
}

void TstVirusCleanup::restoreRefusesAlteredFiles()
{
    MachineFixture machine;
    infect(machine);
    QVERIFY(!host::Machine::driveFolder(QStringLiteral("E:")).isEmpty());
    const virus_cleanup::Result result = clean(machine);
    writeBytes(result.setFolder + QStringLiteral("/1-Documents.lnk"), "changed");
    const QMap<QString, QByteArray> before = stickFiles(machine);
    QCOMPARE(virus_cleanup::restoreSet(result.setFolder).status, virus_cleanup::RestoreStatus::Damaged);
    QCOMPARE(stickFiles(machine), before);
}

void TstVirusCleanup::pressWithTheOptionOffMovesNothing()
{
    MachineFixture machine;
    infect(machine);
    QVERIFY(!host::Machine::driveFolder(QStringLiteral("E:")).isEmpty());
    const QMap<QString, QByteArray> before = stickFiles(machine);
    DriveRecord record;
    record.driveLetter = QStringLiteral("E:");
    file_fixing::Options options;
    options.showHidden = true;
    options.removeShortcutsPresent = true;
    const file_fixing::Outcome outcome =
        file_fixing::runFor(record, options, [](const DriveRecord &) { return true; });
    QCOMPARE(outcome.result, file_fixing::Result::Succeeded);
    QCOMPARE(outcome.cleanup, file_fixing::Step::NotChosen);
    QCOMPARE(stickFiles(machine), before);
    QVERIFY(!QFileInfo::exists(quarantineRoot(machine)));
}

void TstVirusCleanup::pressReportsTheCount()
{
    MachineFixture machine;
    infect(machine);
    DriveRecord record;
    record.driveLetter = QStringLiteral("E:");
    file_fixing::Options options;
    options.showHidden = true;
    options.removeShortcuts = true;
    options.removeShortcutsPresent = true;
    const file_fixing::Outcome outcome =
        file_fixing::runFor(record, options, [](const DriveRecord &) { return true; });
    QCOMPARE(outcome.result, file_fixing::Result::Succeeded);
    QCOMPARE(outcome.cleanup, file_fixing::Step::Done);
    QCOMPARE(outcome.cleanupResult.moved(), 4);
    // The reset ran first: the hidden folder lost its marks.
    const QJsonObject attributes = host::Machine::readDocument(QStringLiteral("attributes.json"));
    QVERIFY(!attributes.value(QStringLiteral("E:\\") + kBlank).toString().contains(QLatin1Char('H')));
    QCOMPARE(virus_cleanup::listSets(quarantineRoot(machine)).size(), 1);
}

void TstVirusCleanup::resultAttributeKeepsItsKeys_data()
{
    QTest::addColumn<bool>("boxPresent");
    QTest::addColumn<bool>("checkFixPresent");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("attribute");
    QTest::newRow("with the new box")
        << true << true << 3
        << QByteArray("{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\",\"Quarantined\": \"3\"}");
    QTest::newRow("without it, as before")
        << false << true << 3 << QByteArray("{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\"}");
    QTest::newRow("no check box of the disk check")
        << true << false << 0 << QByteArray("{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"On\",\"Quarantined\": \"0\"}");
}

void TstVirusCleanup::resultAttributeKeepsItsKeys()
{
    QFETCH(bool, boxPresent);
    QFETCH(bool, checkFixPresent);
    QFETCH(int, count);
    QFETCH(QByteArray, attribute);
    file_fixing::Options options;
    options.showHidden = true;
    options.checkFix = true;
    options.checkFixPresent = checkFixPresent;
    options.removeShortcuts = true;
    options.removeShortcutsPresent = boxPresent;
    QCOMPARE(file_fixing::resultAttribute(true, options, count), attribute);
}

void TstVirusCleanup::messagesFitTheBox_data()
{
    QTest::addColumn<int>("shortcuts");
    QTest::addColumn<int>("scripts");
    QTest::addColumn<int>("programs");
    QTest::addColumn<int>("autoruns");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the usual") << 3 << 1 << 0 << 0 << false
                               << "Your files are visible again.\n3 shortcuts and 1 script left by a virus\nwere moved to quarantine.";
    QTest::newRow("all kinds") << 12 << 2 << 1 << 1 << false
                               << "Your files are visible again.\n16 items left by a virus were moved to\nquarantine.";
    QTest::newRow("blank folder") << 2 << 1 << 0 << 1 << true
                                  << "Your files are in the folder with a\nblank name in E:\\. 4 items left by a\nvirus were moved to quarantine.";
    QTest::newRow("one") << 1 << 0 << 0 << 0 << false
                         << "Your files are visible again.\n1 shortcut left by a virus was moved to\nquarantine.";
}

void TstVirusCleanup::messagesFitTheBox()
{
    QFETCH(int, shortcuts);
    QFETCH(int, scripts);
    QFETCH(int, programs);
    QFETCH(int, autoruns);
    QFETCH(bool, blank);
    QFETCH(QString, expected);
    virus_cleanup::Result result;
    result.status = Status::Moved;
    result.shortcuts = shortcuts;
    result.scripts = scripts;
    result.programs = programs;
    result.autoruns = autoruns;
    if (blank)
        result.blankFolder = QStringLiteral("E:\\") + kBlank;
    const QString message = virus_cleanup::doneMessage(result, true);
    QCOMPARE(message, expected);
    const QStringList lines = message.split(QLatin1Char('\n'));
    QVERIFY(lines.size() <= 3);
    for (const QString &line : lines)
        QVERIFY2(line.size() <= 40, qPrintable(line));
}

void TstVirusCleanup::readOnlyStickIsSaid()
{
    file_fixing::Outcome outcome;
    outcome.result = file_fixing::Result::Failed;
    outcome.diskCheck = file_fixing::Step::CouldNotCheck;
    outcome.showFiles = file_fixing::Step::Refused;
    outcome.cleanup = file_fixing::Step::Refused;
    outcome.cleanupResult.status = Status::DriveReadOnly;
    const QStringList lines = CFixUSBWidget::failureMessage(outcome).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.last(), QStringLiteral("Nothing was moved: drive is read-only."));
    QCOMPARE(lines.first(), QStringLiteral("Windows could not check the drive."));
}

// A link planted where the program's own folder or the quarantine folder
// belongs: nothing is written through it, nothing is moved off the stick.
void TstVirusCleanup::plantedQuarantineFolderIsNeverFollowed_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("the program's folder") << "ProgramData/Orvane Tandry";
    QTest::newRow("the quarantine folder") << "ProgramData/Orvane Tandry/Quarantine";
}

void TstVirusCleanup::plantedQuarantineFolderIsNeverFollowed()
{
    QFETCH(QString, planted);
    MachineFixture machine;
    infect(machine);
    QVERIFY(!host::Machine::driveFolder(QStringLiteral("E:")).isEmpty()); // builds the infection
    const QMap<QString, QByteArray> before = stickFiles(machine);
    QTemporaryDir elsewhere;
    QVERIFY(QDir().mkpath(QFileInfo(machine.path(planted)).absolutePath()));
    QVERIFY(QFile::link(elsewhere.path(), machine.path(planted)));

    const virus_cleanup::Result result = clean(machine);
    QCOMPARE(result.status, virus_cleanup::Status::NotAllMoved);
    QCOMPARE(stickFiles(machine), before);
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList());
}

QTEST_MAIN(TstVirusCleanup)
#include "tst_virus_cleanup.moc"
