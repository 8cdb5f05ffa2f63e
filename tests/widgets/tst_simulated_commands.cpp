#include "machine/machine.h"
#include "machine/registry_hive.h"
#include "platform/registry.h"
#include "support/machine_fixture.h"
#include "support/simulator_run.h"
#include "widgets/run_command.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString run(const QString &commandLine)
{
    return RunCommand(commandLine.toLocal8Bit().constData());
}

QJsonObject volumeOf(const QString &drive)
{
    return host::Machine::volume(drive);
}

QList<QJsonObject> commandLog()
{
    QList<QJsonObject> records;
    QFile file(host::Machine::filePath(QStringLiteral("command-log.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return records;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            records.append(QJsonDocument::fromJson(line).object());
    }
    return records;
}

QString attributesOf(const QString &windowsPath)
{
    return host::Machine::readDocument(QStringLiteral("attributes.json")).value(windowsPath).toString();
}

QString serviceField(const QString &name, const QString &field)
{
    return host::Machine::profile().value(QStringLiteral("services")).toObject().value(name).toObject().value(field).toString();
}

quint32 registryDword(const QString &key, const QString &name)
{
    QByteArray data;
    quint32 type = 0;
    if (host::hive::queryValue(key, name, &data, &type) != platform::reg::kSuccess)
        return 0xFFFFFFFF;
    return platform::registryDwordValue(data);
}

const QString kMedicKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\WaaSMedicSvc");
const QString kDiskPartHeader = QStringLiteral(
    "\r\nMicrosoft DiskPart version 10.0.19041.3636\r\n\r\nCopyright (C) Microsoft Corporation.\r\nOn computer: DESKTOP-ORVANE\r\n\r\n");

} // namespace

class TestSimulatedCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void diskPartSetsAndClearsReadOnly();
    void diskPartScripts_data();
    void diskPartScripts();
    void diskPartBoundsItsScript_data();
    void diskPartBoundsItsScript();
    void diskPartSpeaksTheProfilesLanguage();
    void volumesWaitForTheirRemount_data();
    void volumesWaitForTheirRemount();

    void diskCheckReportsHealthyVolumes_data();
    void diskCheckReportsHealthyVolumes();
    void diskCheckOnSystemDriveAsksToSchedule();
    void diskCheckRepairsWhenFaulty();
    void silentDiskCheckEndsWithItsVolumeIntact();
    void diskCheckRefusesWriteProtectedAndUnknownDrives();
    void diskCheckExitCodes_data();
    void diskCheckExitCodes();
    void diskCheckThatCrashesLeavesItsVolumeDirty();

    void attribClearsHiddenSystemAndReadOnly();
    void attribListsAttributes();
    void attribOnReadOnlyDiskReportsEveryEntry();
    void attribKeepsSystemFilesWithoutSystemSwitch();
    void attribIsDeniedSystemVolumeInformation_data();
    void attribIsDeniedSystemVolumeInformation();
    void desktopIniIsHiddenAndSystemByDefault();
    void ntfsVolumesHoldTheirSystemFolders_data();
    void ntfsVolumesHoldTheirSystemFolders();

    void serviceControlSwitchesUpdatesOffAndOn();
    void serviceControlErrors();
    void stuckServiceStaysRunning();
    void serviceStatesWithNumbers_data();
    void serviceStatesWithNumbers();
    void protectedServiceRefuses_data();
    void protectedServiceRefuses();
    void netWaitsWhileThePendingLasts_data();
    void netWaitsWhileThePendingLasts();
    void serviceNamesMatchWithoutCase_data();
    void serviceNamesMatchWithoutCase();
    void restartAppliesStartTypes_data();
    void restartAppliesStartTypes();
    void shutdownRefusesWhatItDoesNotSimulate();
    void medicUndoesASwitchOff_data();
    void medicUndoesASwitchOff();

    void regAddQueryDelete();
    void regAsksBeforeOverwriting();

    void everyInvocationIsLogged();
    void parallelInvocationsLoseNoUpdate();

    void hardLinksOutOfTheDriveAreNeverChanged_data();
    void hardLinksOutOfTheDriveAreNeverChanged();

private:
    void setFault(const QString &name, const QJsonValue &value);
    void setServiceField(const QString &name, const QString &field, const QJsonValue &value);

    QScopedPointer<MachineFixture> m_machine;
    QScopedPointer<QTemporaryDir> m_workDir;
    QString m_previousDir;
};

void TestSimulatedCommands::init()
{
    m_machine.reset(new MachineFixture);
    QVERIFY(m_machine->isValid());
    m_workDir.reset(new QTemporaryDir);
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_workDir->path()));
}

void TestSimulatedCommands::cleanup()
{
    // Give folders back their write permission so they can be removed.
    for (const QString &drive : {QStringLiteral("C:"), QStringLiteral("D:"), QStringLiteral("E:"), QStringLiteral("F:")}) {
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), host::Machine::driveFolder(drive)});
    }
    QDir::setCurrent(m_previousDir);
    m_workDir.reset();
    m_machine.reset();
}

void TestSimulatedCommands::setFault(const QString &name, const QJsonValue &value)
{
    QJsonObject faults = m_machine->profile().value(QStringLiteral("faults")).toObject();
    faults.insert(name, value);
    m_machine->setProfileEntry(QStringLiteral("faults"), faults);
}

void TestSimulatedCommands::diskPartSetsAndClearsReadOnly()
{
    QFile script(QStringLiteral("change_attrib.txt"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("select disk 2\r\nattributes disk set readonly");
    script.close();

    QCOMPARE(run(QStringLiteral("diskpart.exe /s change_attrib.txt")),
             kDiskPartHeader + QStringLiteral("Disk 2 is now the selected disk.\r\n\r\nDisk attributes set successfully.\r\n\r\n"));
    QVERIFY(host::Machine::isDriveReadOnly(QStringLiteral("E:")));
    QVERIFY(!host::Machine::isDriveReadOnly(QStringLiteral("D:")));
    const QFileInfo root(host::Machine::driveFolder(QStringLiteral("E:")));
    QVERIFY(!(root.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)));

    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("select disk 2\r\nattributes disk clear readonly");
    script.close();
    QVERIFY(run(QStringLiteral("diskpart.exe /s change_attrib.txt")).endsWith(QStringLiteral("Disk attributes cleared successfully.\r\n\r\n")));
    QVERIFY(!host::Machine::isDriveReadOnly(QStringLiteral("E:")));
    QVERIFY(QFileInfo(root.filePath()).permissions() & QFile::WriteOwner);
    QFile probe(root.filePath() + QStringLiteral("/tmp.txt"));
    QVERIFY(probe.open(QIODevice::WriteOnly));
    QVERIFY(probe.remove());
}

void TestSimulatedCommands::diskPartScripts_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("diskTwoReadOnly");

    QTest::newRow("missing disk") << QByteArray("select disk 9\r\nattributes disk set readonly")
                                  << QStringLiteral("The disk you specified is not valid.\r\n\r\nThere is no disk selected.\r\n\r\n") << false;
    QTest::newRow("no disk selected") << QByteArray("attributes disk set readonly")
                                      << QStringLiteral("There is no disk selected.\r\nPlease select a disk and try again.\r\n\r\n") << false;
    QTest::newRow("show state") << QByteArray("select disk 2\r\nattributes disk set readonly\r\nattributes disk")
                                << QStringLiteral("Disk attributes set successfully.\r\n\r\nCurrent Read-only State : Yes\r\nRead-only  : Yes\r\n"
                                                  "Boot Disk  : No\r\nPagefile Disk  : No\r\nHibernation File Disk  : No\r\n"
                                                  "Crashdump Disk  : No\r\nClustered Disk  : No\r\n\r\n")
                                << true;
    QTest::newRow("missing script") << QByteArray() << QStringLiteral("The system cannot find the file specified.\r\n\r\n") << false;
}

void TestSimulatedCommands::diskPartScripts()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, printed);
    QFETCH(bool, diskTwoReadOnly);

    if (!script.isEmpty()) {
        QFile file(QStringLiteral("change_attrib.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
    }
    const QString output = run(QStringLiteral("diskpart.exe /s change_attrib.txt"));
    QVERIFY2(output.startsWith(kDiskPartHeader), qPrintable(output));
    QVERIFY2(output.endsWith(printed), qPrintable(output));
    QCOMPARE(host::Machine::isDriveReadOnly(QStringLiteral("E:")), diskTwoReadOnly);
}

// A script is read up to a bound: past it, diskpart refuses the whole
// script before running a line of it, as it does a script it cannot read.
void TestSimulatedCommands::diskPartBoundsItsScript_data()
{
    QTest::addColumn<QString>("scriptPath");
    QTest::addColumn<qint64>("scriptBytes"); // the script's size, padded with "rem" lines; -1: not made
    QTest::addColumn<QString>("printed");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("diskTwoReadOnly");

    const QString refusal = QStringLiteral(
        "DiskPart has encountered an error: Not enough memory resources are available to process this command.\r\n"
        "See the System Event Log for more information.\r\n\r\n");
    const qint64 bound = 1024 * 1024;
    QTest::newRow("/dev/zero") << "/dev/zero" << -1LL << refusal << 3 << false;
    QTest::newRow("one byte past the bound, valid lines first")
        << "change_attrib.txt" << bound + 1 << refusal << 3 << false;
    QTest::newRow("exactly the bound") << "change_attrib.txt" << bound
                                       << QStringLiteral("Disk attributes set successfully.\r\n\r\n") << 0 << true;
    QTest::newRow("named pipe without a writer") << "pipe" << -1LL << QString() << 0 << false;
    QTest::newRow("folder") << "." << -1LL << QStringLiteral("The system cannot find the file specified.\r\n\r\n")
                            << 3 << false;
}

void TestSimulatedCommands::diskPartBoundsItsScript()
{
    QFETCH(QString, scriptPath);
    QFETCH(qint64, scriptBytes);
    QFETCH(QString, printed);

    if (scriptBytes >= 0) {
        QByteArray script = "select disk 2\r\nattributes disk set readonly\r\n";
        const QByteArray filler = "rem " + QByteArray(90, 'x') + "\r\n";
        while (script.size() + filler.size() <= scriptBytes)
            script += filler;
        script += QByteArray(int(scriptBytes - script.size()), ' '); // a blank last line does nothing
        QCOMPARE(qint64(script.size()), scriptBytes);
        QFile file(scriptPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(script), qint64(script.size()));
    } else if (scriptPath == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo("pipe", 0600), 0);
    }

    const runner::CommandOutcome outcome =
        runner::runCommandOutcome(("diskpart.exe /s " + QFile::encodeName(scriptPath)).constData());
    QVERIFY2(outcome.endedByItself(), "diskpart did not end by itself");
    QTEST(outcome.exitCode, "exitCode");
    QVERIFY2(outcome.output.startsWith(kDiskPartHeader), qPrintable(outcome.output.left(300)));
    QCOMPARE(outcome.output.mid(kDiskPartHeader.size()).right(printed.size()), printed);
    if (printed.isEmpty())
        QCOMPARE(outcome.output, kDiskPartHeader);
    QTEST(host::Machine::isDriveReadOnly(QStringLiteral("E:")), "diskTwoReadOnly");
}

void TestSimulatedCommands::diskPartSpeaksTheProfilesLanguage()
{
    m_machine->setProfileEntry(QStringLiteral("language"), QStringLiteral("de-DE"));
    QFile file(QStringLiteral("change_attrib.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("select disk 2\r\nattributes disk set readonly\r\nattributes disk");
    file.close();
    const QString output = run(QStringLiteral("diskpart.exe /s change_attrib.txt"));
    QVERIFY2(output.contains(QStringLiteral("Datenträger 2 ist jetzt der gewählte Datenträger.\r\n")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Aktueller schreibgeschützter Zustand : Ja\r\n")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("Read-only")), qPrintable(output));
    QVERIFY(host::Machine::isDriveReadOnly(QStringLiteral("E:")));
}

// A disk with "remountToApply" keeps its volume as it was mounted, whatever
// changes meanwhile, until "replug" mounts it again.
void TestSimulatedCommands::volumesWaitForTheirRemount_data()
{
    QTest::addColumn<bool>("remountToApply");
    QTest::addColumn<bool>("readOnlyAtStart");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("readOnlyAfterCommand");
    QTest::addColumn<bool>("readOnlyAfterReplug");

    const QString policy = QStringLiteral("reg add %1 /v %2 /t REG_DWORD /d 1 /f");
    QTest::newRow("attribute cleared") << true << true << "diskpart" << true << false;
    QTest::newRow("attribute set") << true << false << "diskpart" << false << true;
    QTest::newRow("StorageDevicePolicies") << true << false
        << policy.arg(QStringLiteral("HKLM\\SYSTEM\\CurrentControlSet\\Control\\StorageDevicePolicies"), QStringLiteral("WriteProtect"))
        << false << true;
    QTest::newRow("removable-disk Deny_Write") << true << false
        << policy.arg(QStringLiteral("HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows\\RemovableStorageDevices\\"
                                     "{53f5630d-b6bf-11d0-94f2-00a0c91efb8b}"),
                      QStringLiteral("Deny_Write"))
        << false << true;
    QTest::newRow("BitLocker RDVDenyWriteAccess") << true << false
        << policy.arg(QStringLiteral("HKLM\\SYSTEM\\CurrentControlSet\\Policies\\Microsoft\\FVE"), QStringLiteral("RDVDenyWriteAccess"))
        << false << true;
    QTest::newRow("policy without remountToApply: at once") << false << false
        << policy.arg(QStringLiteral("HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows\\RemovableStorageDevices\\"
                                     "{53f5630d-b6bf-11d0-94f2-00a0c91efb8b}"),
                      QStringLiteral("Deny_Write"))
        << true << true;
    QTest::newRow("attribute cleared without remountToApply: at once") << false << true << "diskpart" << false << false;
}

void TestSimulatedCommands::volumesWaitForTheirRemount()
{
    QFETCH(bool, remountToApply);
    QFETCH(bool, readOnlyAtStart);
    QFETCH(QString, command);
    QFETCH(bool, readOnlyAfterCommand);
    QFETCH(bool, readOnlyAfterReplug);
    m_machine->setDiskEntry(2, QStringLiteral("remountToApply"), remountToApply);
    m_machine->setDiskEntry(2, QStringLiteral("readOnly"), readOnlyAtStart);
    QCOMPARE(host::Machine::isDriveReadOnly(QStringLiteral("E:")), readOnlyAtStart);

    if (command == QLatin1String("diskpart")) {
        QFile file(QStringLiteral("change_attrib.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(readOnlyAtStart ? "select disk 2\r\nattributes disk clear readonly"
                                   : "select disk 2\r\nattributes disk set readonly");
        file.close();
        QVERIFY(run(QStringLiteral("diskpart.exe /s change_attrib.txt")).contains(QStringLiteral("successfully")));
    } else {
        QVERIFY(run(command).contains(QStringLiteral("The operation completed successfully.")));
    }
    QCOMPARE(host::Machine::isDriveReadOnly(QStringLiteral("E:")), readOnlyAfterCommand);
    // The SD card on another disk is a plain one: it follows at once.
    QCOMPARE(host::Machine::isDriveReadOnly(QStringLiteral("F:")), command != QLatin1String("diskpart"));

    const SimulatorRun replug = runSimulator(QStringLiteral("replug"), {QStringLiteral("e:")});
    QCOMPARE(replug.exitCode, 0);
    QCOMPARE(replug.output, QStringLiteral("E: was removed and inserted again.\r\n"));
    QCOMPARE(host::Machine::isDriveReadOnly(QStringLiteral("E:")), readOnlyAfterReplug);
    const SimulatorRun unknown = runSimulator(QStringLiteral("replug"), {QStringLiteral("Q:")});
    QCOMPARE(unknown.exitCode, 1);
}

void TestSimulatedCommands::diskCheckReportsHealthyVolumes_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("USB stick, FAT32") << QStringLiteral("E:")
                                      << QStringList{QStringLiteral("The type of the file system is FAT32.\r\n"),
                                                     QStringLiteral("Volume dismounted.  All opened handles to this volume are now invalid.\r\n"),
                                                     QStringLiteral("Volume KINGSTON created"),
                                                     QStringLiteral("Windows has scanned the file system and found no problems.\r\n"),
                                                     QStringLiteral(" KB in 1 hidden files.\r\n")};
    QTest::newRow("data disk, NTFS") << QStringLiteral("D:")
                                     << QStringList{QStringLiteral("The type of the file system is NTFS.\r\n"),
                                                    QStringLiteral("Volume label is Data.\r\n"),
                                                    QStringLiteral("Stage 5: Looking for bad, free clusters ...\r\n"),
                                                    QStringLiteral("Windows has scanned the file system and found no problems.\r\n"),
                                                    QStringLiteral("      4096 bytes in each allocation unit.\r\n")};
}

void TestSimulatedCommands::diskCheckReportsHealthyVolumes()
{
    QFETCH(QString, drive);
    QFETCH(QStringList, expected);

    const QString output = run(QStringLiteral("chkdsk.exe %1 /f /r /x").arg(drive));
    QVERIFY2(output.size() > 200, qPrintable(output));
    for (const QString &part : expected)
        QVERIFY2(output.contains(part), qPrintable(part + QStringLiteral(" missing from:\n") + output));
    QVERIFY(!volumeOf(drive).contains(QStringLiteral("dirty")));
}

void TestSimulatedCommands::diskCheckOnSystemDriveAsksToSchedule()
{
    const QString output = run(QStringLiteral("chkdsk.exe C: /f /r /x"));
    QCOMPARE(output, QStringLiteral("The type of the file system is NTFS.\r\nCannot lock current drive.\r\n\r\n"
                                    "Chkdsk cannot run because the volume is in use by another\r\n"
                                    "process.  Would you like to schedule this volume to be\r\n"
                                    "checked the next time the system restarts? (Y/N) \r\n"
                                    "This volume will be checked the next time the system restarts.\r\n"));
    QVERIFY(volumeOf(QStringLiteral("C:")).value(QStringLiteral("checkScheduled")).toBool());
    QCOMPARE(commandLog().last().value(QStringLiteral("stdin")).toString(), QStringLiteral("Y\r\n"));
}

void TestSimulatedCommands::diskCheckRepairsWhenFaulty()
{
    setFault(QStringLiteral("chkdsk"), QStringLiteral("errors"));
    const QString output = run(QStringLiteral("chkdsk.exe F: /f /r /x"));
    QVERIFY2(output.contains(QStringLiteral("The \\DCIM entry contains a nonvalid link.\r\n")), qPrintable(output));
    QVERIFY(output.contains(QStringLiteral("Convert lost chains to files (Y/N)? \r\n")));
    QVERIFY(output.contains(QStringLiteral("KB in 2 recovered files.\r\n")));
    QVERIFY(output.contains(QStringLiteral("Windows has made corrections to the file system.\r\n")));
    QVERIFY(QFileInfo::exists(host::Machine::driveFolder(QStringLiteral("F:")) + QStringLiteral("/FOUND.000/FILE0001.CHK")));

    const QString ntfs = run(QStringLiteral("chkdsk.exe D: /f /r /x"));
    QVERIFY(ntfs.contains(QStringLiteral("Correcting error in index $I30 for file 5.\r\n")));
    QVERIFY(ntfs.contains(QStringLiteral("Windows has made corrections to the file system.\r\n")));
}

void TestSimulatedCommands::silentDiskCheckEndsWithItsVolumeIntact()
{
    // Silent for several output bounds: the runner waits instead of killing
    // it half-way, so the repair completes and the volume is not left dirty.
    setFault(QStringLiteral("chkdsk"), QStringLiteral("silent"));
    setFault(QStringLiteral("chkdskSilenceMs"), 900);
    const runner::CommandWaits waits{5000, 150, 150};
    const QString output = runner::runCommandWithin("chkdsk.exe E: /f /r /x", waits);
    QVERIFY2(output.endsWith(QStringLiteral(" allocation units available on disk.\r\n")), qPrintable(output));
    QVERIFY(!volumeOf(QStringLiteral("E:")).contains(QStringLiteral("dirty")));

    // A check that was killed half-way leaves the volume dirty, and the next
    // check finds the damage.
    QProcess killed;
    killed.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/simulators/chkdsk.exe"));
    killed.setArguments({QStringLiteral("E:"), QStringLiteral("/f")});
    killed.start();
    QVERIFY(killed.waitForReadyRead(5000));
    QTRY_VERIFY(volumeOf(QStringLiteral("E:")).value(QStringLiteral("dirty")).toBool());
    killed.kill();
    killed.waitForFinished();
    setFault(QStringLiteral("chkdsk"), QString());
    QVERIFY(run(QStringLiteral("chkdsk.exe E: /f")).contains(QStringLiteral("Windows has made corrections to the file system.")));
    QVERIFY(!volumeOf(QStringLiteral("E:")).contains(QStringLiteral("dirty")));
}

void TestSimulatedCommands::diskCheckRefusesWriteProtectedAndUnknownDrives()
{
    QJsonObject profile = m_machine->profile();
    QJsonArray disks = profile.value(QStringLiteral("disks")).toArray();
    QJsonObject stick = disks.at(2).toObject();
    stick.insert(QStringLiteral("readOnly"), true);
    disks.replace(2, stick);
    m_machine->setProfileEntry(QStringLiteral("disks"), disks);

    QCOMPARE(run(QStringLiteral("chkdsk.exe E: /f /r /x")),
             QStringLiteral("The type of the file system is FAT32.\r\n"
                            "Windows cannot run disk checking on this volume because it is write protected.\r\n"));
    QCOMPARE(run(QStringLiteral("chkdsk.exe Z: /f /r /x")), QStringLiteral("Cannot open volume for direct access.\r\n"));
}

void TestSimulatedCommands::attribClearsHiddenSystemAndReadOnly()
{
    QCOMPARE(attributesOf(QStringLiteral("E:\\Photos")), QStringLiteral("HS"));
    QCOMPARE(run(QStringLiteral("attrib.exe -h -r -s /s /d E:\\*.*")), QString());
    QCOMPARE(attributesOf(QStringLiteral("E:\\Photos")), QString());
    QCOMPARE(attributesOf(QStringLiteral("E:\\Documents")), QString());
    QCOMPARE(attributesOf(QStringLiteral("E:\\autorun.inf")), QStringLiteral("A"));
    QCOMPARE(attributesOf(QStringLiteral("E:\\Photos\\holiday-001.jpg")), QStringLiteral("A"));
    QCOMPARE(attributesOf(QStringLiteral("F:\\DCIM")), QStringLiteral("H")); // another drive
}

void TestSimulatedCommands::attribListsAttributes()
{
    QCOMPARE(run(QStringLiteral("attrib.exe E:\\autorun.inf")), QStringLiteral("A  SHR               E:\\autorun.inf\r\n"));
    QCOMPARE(run(QStringLiteral("attrib.exe E:\\photos")), QStringLiteral("   SH                E:\\Photos\r\n"));
    QCOMPARE(run(QStringLiteral("attrib.exe E:\\Photos\\*.jpg")),
             QStringLiteral("A                    E:\\Photos\\holiday-001.jpg\r\nA                    E:\\Photos\\holiday-002.jpg\r\n"));
    QCOMPARE(run(QStringLiteral("attrib.exe E:\\missing.txt")), QStringLiteral("File not found - E:\\missing.txt\r\n"));
}

void TestSimulatedCommands::attribOnReadOnlyDiskReportsEveryEntry()
{
    QFile script(QStringLiteral("ro.txt"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("select disk 2\r\nattributes disk set readonly");
    script.close();
    run(QStringLiteral("diskpart.exe /s ro.txt"));

    const QString output = run(QStringLiteral("attrib.exe -h -r -s /s /d E:\\*.*"));
    QVERIFY2(output.startsWith(QStringLiteral("Access denied - E:\\autorun.inf\r\nAccess denied - E:\\Documents\r\n")), qPrintable(output));
    QCOMPARE(output.count(QStringLiteral("Access denied - ")), 6);
    QCOMPARE(attributesOf(QStringLiteral("E:\\Photos")), QStringLiteral("HS"));
}

void TestSimulatedCommands::attribKeepsSystemFilesWithoutSystemSwitch()
{
    QCOMPARE(run(QStringLiteral("attrib.exe -h E:\\autorun.inf")), QStringLiteral("Not resetting system file - E:\\autorun.inf\r\n"));
    QCOMPARE(attributesOf(QStringLiteral("E:\\autorun.inf")), QStringLiteral("RHSA"));
}

// chkdsk's exit codes as documented: 0 no errors, 1 errors fixed, 3 could
// not check or errors left (here: found without /f).
void TestSimulatedCommands::diskCheckExitCodes_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("diskCylinders");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("healthy, repairing") << "chkdsk.exe E: /f /r /x" << QString() << 1912 << 0;
    QTest::newRow("healthy, only checking") << "chkdsk.exe D:" << QString() << 1912 << 0;
    QTest::newRow("errors fixed") << "chkdsk.exe D: /f" << "errors" << 1912 << 1;
    QTest::newRow("errors left without /f") << "chkdsk.exe D:" << "errors" << 1912 << 3;
    QTest::newRow("RAW volume") << "chkdsk.exe E: /f /r /x" << QString() << 0 << 3;
    QTest::newRow("unknown volume") << "chkdsk.exe Z: /f" << QString() << 1912 << 3;
}

void TestSimulatedCommands::diskCheckExitCodes()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, fault);
    QFETCH(int, diskCylinders);
    QFETCH(int, exitCode);
    if (!fault.isEmpty())
        setFault(QStringLiteral("chkdsk"), fault);
    m_machine->setDiskEntry(2, QStringLiteral("cylinders"), diskCylinders);
    const runner::CommandOutcome outcome = runner::runCommandOutcome(commandLine.toLocal8Bit().constData());
    QVERIFY(outcome.endedByItself());
    QCOMPARE(outcome.exitCode, exitCode);
    QCOMPARE(commandLog().last().value(QStringLiteral("exitCode")).toInt(), exitCode);
}

void TestSimulatedCommands::diskCheckThatCrashesLeavesItsVolumeDirty()
{
    setFault(QStringLiteral("chkdsk"), QStringLiteral("crash"));
    const runner::CommandOutcome outcome = runner::runCommandOutcome("chkdsk.exe E: /f /r /x");
    QVERIFY(outcome.started);
    QVERIFY(outcome.crashed);
    QVERIFY2(outcome.output.startsWith(QStringLiteral("The type of the file system is FAT32.\r\n")), qPrintable(outcome.output));
    QVERIFY(volumeOf(QStringLiteral("E:")).value(QStringLiteral("dirty")).toBool());
}

// "System Volume Information" on an NTFS volume refuses everyone: attrib
// is denied any change to it, and cannot see inside it. Elsewhere, or on
// FAT32, a folder of that name is a folder like any other.
void TestSimulatedCommands::attribIsDeniedSystemVolumeInformation_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("attributesAfter");

    QTest::newRow("reset of the whole data disk")
        << "attrib.exe -h -r -s /s /d D:\\*.*" << "Access denied - D:\\System Volume Information\r\n" << 1
        << "D:\\Private" << "";
    QTest::newRow("the folder named")
        << "attrib.exe -h -s \"D:\\System Volume Information\""
        << "Access denied - D:\\System Volume Information\r\n" << 1 << "D:\\System Volume Information" << "HS";
    QTest::newRow("named in another case")
        << "attrib.exe -h -s \"d:\\system volume information\""
        << "Access denied - D:\\System Volume Information\r\n" << 1 << "D:\\System Volume Information" << "HS";
    QTest::newRow("its contents")
        << "attrib.exe -h \"D:\\System Volume Information\\*\""
        << "Access denied - D:\\System Volume Information\\*\r\n" << 1 << "D:\\System Volume Information\\IndexerVolumeGuid"
        << "";
    QTest::newRow("listed with its marks")
        << "attrib.exe /d D:\\S*" << "   SH                D:\\System Volume Information\r\n" << 0
        << "D:\\System Volume Information" << "HS";
    QTest::newRow("searched through: inside is never seen")
        << "attrib.exe /s D:\\IndexerVolumeGuid" << "File not found - D:\\IndexerVolumeGuid\r\n" << 1
        << "D:\\System Volume Information" << "HS";
    QTest::newRow("desktop.ini is hidden and system")
        << "attrib.exe D:\\Music\\desktop.ini" << "A  SH                D:\\Music\\desktop.ini\r\n" << 0
        << "D:\\Music\\desktop.ini" << "HSA";
}

void TestSimulatedCommands::attribIsDeniedSystemVolumeInformation()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, printed);
    QFETCH(int, exitCode);
    QFETCH(QString, entry);
    QFETCH(QString, attributesAfter);
    const runner::CommandOutcome outcome = runner::runCommandOutcome(commandLine.toLocal8Bit().constData());
    QCOMPARE(outcome.output, printed);
    QCOMPARE(outcome.exitCode, exitCode);
    QCOMPARE(attributesOf(entry), attributesAfter);
    // Nothing below it was ever given attributes.
    const QJsonObject attributes = host::Machine::readDocument(QStringLiteral("attributes.json"));
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        QVERIFY2(!it.key().startsWith(QLatin1String("D:\\System Volume Information\\"), Qt::CaseInsensitive), qPrintable(it.key()));
}

// Windows writes desktop.ini hidden and system: so does a desktop.ini the
// attributes file does not name, until attrib changes it.
void TestSimulatedCommands::desktopIniIsHiddenAndSystemByDefault()
{
    QFile file(host::Machine::driveFolder(QStringLiteral("E:")) + QStringLiteral("/Photos/Desktop.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[.ShellClassInfo]\r\n");
    file.close();
    QCOMPARE(run(QStringLiteral("attrib.exe E:\\Photos\\*.ini")), QStringLiteral("A  SH                E:\\Photos\\Desktop.ini\r\n"));
    QCOMPARE(run(QStringLiteral("attrib.exe -h -s E:\\Photos\\desktop.ini")), QString());
    QCOMPARE(attributesOf(QStringLiteral("E:\\Photos\\Desktop.ini")), QStringLiteral("A"));
    // Another file of the photos keeps the plain default.
    QCOMPARE(run(QStringLiteral("attrib.exe E:\\Photos\\holiday-001.jpg")),
             QStringLiteral("A                    E:\\Photos\\holiday-001.jpg\r\n"));
}

// An NTFS volume gets its two system folders, hidden and system, when a
// command first works on it; a FAT32 volume, a read-only disk and a folder
// that is already there (with the user's marks) are left as they are.
void TestSimulatedCommands::ntfsVolumesHoldTheirSystemFolders_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("fileSystem");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("made");
    QTest::newRow("NTFS stick") << "E:" << "NTFS" << false << true;
    QTest::newRow("the system drive, NTFS by default") << "C:" << QString() << false << true;
    QTest::newRow("FAT32 stick") << "E:" << QString() << false << false;
    QTest::newRow("read-only NTFS stick") << "E:" << "NTFS" << true << false;
}

void TestSimulatedCommands::ntfsVolumesHoldTheirSystemFolders()
{
    QFETCH(QString, drive);
    QFETCH(QString, fileSystem);
    QFETCH(bool, readOnly);
    QFETCH(bool, made);
    if (!fileSystem.isEmpty())
        m_machine->setVolumeEntry(drive + QLatin1Char('\\'), QStringLiteral("fileSystem"), fileSystem);
    const int disk = drive == QLatin1String("C:") ? 0 : 2;
    m_machine->setDiskEntry(disk, QStringLiteral("readOnly"), readOnly);

    const QString output = run(QStringLiteral("attrib.exe /d %1\\*").arg(drive));
    const QString root = host::Machine::driveFolder(drive);
    for (const QString &name : {QStringLiteral("System Volume Information"), QStringLiteral("$RECYCLE.BIN")}) {
        QCOMPARE(QFileInfo(root + QLatin1Char('/') + name).isDir(), made);
        QCOMPARE(attributesOf(drive + QLatin1Char('\\') + name), made ? QStringLiteral("HS") : QString());
        QCOMPARE(output.contains(QStringLiteral("   SH                %1\\%2\r\n").arg(drive, name)), made);
    }

    // Made once: a user's change to the recycle bin's marks is kept.
    if (made) {
        QCOMPARE(run(QStringLiteral("attrib.exe -h -s %1\\$RECYCLE.BIN").arg(drive)), QString());
        run(QStringLiteral("attrib.exe /d %1\\*").arg(drive));
        QCOMPARE(attributesOf(drive + QStringLiteral("\\$RECYCLE.BIN")), QString());
    }
}

void TestSimulatedCommands::setServiceField(const QString &name, const QString &field, const QJsonValue &value)
{
    QJsonObject services = m_machine->profile().value(QStringLiteral("services")).toObject();
    QJsonObject entry = services.value(name).toObject();
    entry.insert(field, value);
    services.insert(name, entry);
    m_machine->setProfileEntry(QStringLiteral("services"), services);
}

// An update service that stops and starts at once; the repair service is
// the demo machine's, protected.
void TestSimulatedCommands::serviceControlSwitchesUpdatesOffAndOn()
{
    setServiceField(QStringLiteral("wuauserv"), QStringLiteral("pendingMs"), 0);
    QVERIFY(!run(QStringLiteral("sc query wuauserv")).contains(QStringLiteral("STOPPED")));

    QCOMPARE(run(QStringLiteral("sc config wuauserv start= disabled")), QStringLiteral("[SC] ChangeServiceConfig SUCCESS\r\n"));
    QCOMPARE(serviceField(QStringLiteral("wuauserv"), QStringLiteral("start")), QStringLiteral("disabled"));
    QCOMPARE(registryDword(QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\wuauserv"), QStringLiteral("Start")), 4u);
    QVERIFY(run(QStringLiteral("sc stop wuauserv")).contains(QStringLiteral("        STATE              : 3  STOP_PENDING \r\n")));
    QCOMPARE(run(QStringLiteral("net stop WaaSMedicSvc")), QStringLiteral("System error 5 has occurred.\r\n\r\nAccess is denied.\r\n\r\n"));
    QCOMPARE(run(QStringLiteral("sc query wuauserv")),
             QStringLiteral("\r\nSERVICE_NAME: wuauserv \r\n"
                            "        TYPE               : 20  WIN32_SHARE_PROCESS  \r\n"
                            "        STATE              : 1  STOPPED \r\n"
                            "        WIN32_EXIT_CODE    : 0  (0x0)\r\n"
                            "        SERVICE_EXIT_CODE  : 0  (0x0)\r\n"
                            "        CHECKPOINT         : 0x0\r\n"
                            "        WAIT_HINT          : 0x0\r\n"));
    QCOMPARE(serviceField(QStringLiteral("WaaSMedicSvc"), QStringLiteral("state")), QStringLiteral("RUNNING"));

    // Switching on, after the program wrote the repair service's Start value.
    QVERIFY(host::hive::setValue(kMedicKey, QStringLiteral("Start"), platform::reg::kTypeDword, platform::registryDword(2)) == 0);
    QCOMPARE(run(QStringLiteral("sc config wuauserv start= auto")), QStringLiteral("[SC] ChangeServiceConfig SUCCESS\r\n"));
    const QString started = run(QStringLiteral("sc start wuauserv"));
    QVERIFY(started.contains(QStringLiteral("        STATE              : 2  START_PENDING \r\n")));
    QVERIFY(started.contains(QStringLiteral("        PID                : ")));
    QCOMPARE(run(QStringLiteral("net start WaaSMedicSvc")), QStringLiteral("System error 5 has occurred.\r\n\r\nAccess is denied.\r\n\r\n"));
    const QString query = run(QStringLiteral("sc query wuauserv"));
    QVERIFY(query.contains(QStringLiteral("        STATE              : 4  RUNNING \r\n")));
    QVERIFY(query.contains(QStringLiteral("(STOPPABLE, NOT_PAUSABLE, ACCEPTS_SHUTDOWN)")));
}

void TestSimulatedCommands::serviceControlErrors()
{
    setServiceField(QStringLiteral("wuauserv"), QStringLiteral("pendingMs"), 0);
    run(QStringLiteral("sc config wuauserv start= disabled"));
    run(QStringLiteral("sc stop wuauserv"));
    QCOMPARE(run(QStringLiteral("sc start wuauserv")),
             QStringLiteral("[SC] StartService FAILED 1058:\r\n\r\nThe service cannot be started, either because it is "
                            "disabled or because it has no enabled devices associated with it.\r\n\r\n"));
    QCOMPARE(run(QStringLiteral("sc stop wuauserv")),
             QStringLiteral("[SC] ControlService FAILED 1062:\r\n\r\nThe service has not been started.\r\n\r\n"));
    QCOMPARE(run(QStringLiteral("net stop wuauserv")),
             QStringLiteral("The Windows Update service is not started.\r\n\r\nMore help is available by typing NET HELPMSG 3521.\r\n\r\n"));
    QCOMPARE(run(QStringLiteral("sc query nosuchsvc")),
             QStringLiteral("[SC] EnumQueryServicesStatus:OpenService FAILED 1060:\r\n\r\n"
                            "The specified service does not exist as an installed service.\r\n\r\n"));

    m_machine->setProfileEntry(QStringLiteral("administrator"), false);
    QCOMPARE(run(QStringLiteral("sc config wuauserv start= auto")),
             QStringLiteral("[SC] OpenService FAILED 5:\r\n\r\nAccess is denied.\r\n\r\n"));
    QCOMPARE(run(QStringLiteral("net start WaaSMedicSvc")), QStringLiteral("System error 5 has occurred.\r\n\r\nAccess is denied.\r\n\r\n"));
}

void TestSimulatedCommands::stuckServiceStaysRunning()
{
    setFault(QStringLiteral("servicesIgnoreStop"), QJsonArray{QStringLiteral("wuauserv")});
    run(QStringLiteral("sc stop wuauserv"));
    QVERIFY(!run(QStringLiteral("sc query wuauserv")).contains(QStringLiteral("STOPPED")));
}

namespace {

// The status block of "sc query", with the checkpoint left open: a pending
// service counts it up as time goes.
QRegularExpression statusBlock(const QString &name, const QString &state, const QString &controls, const QString &waitHint)
{
    QString pattern = QRegularExpression::escape(QStringLiteral("\r\nSERVICE_NAME: %1 \r\n"
                                                                "        TYPE               : 20  WIN32_SHARE_PROCESS  \r\n"
                                                                "        STATE              : %2 \r\n")
                                                     .arg(name, state));
    if (!controls.isEmpty())
        pattern += QRegularExpression::escape(QStringLiteral("                                %1\r\n").arg(controls));
    pattern += QRegularExpression::escape(QStringLiteral("        WIN32_EXIT_CODE    : 0  (0x0)\r\n"
                                                         "        SERVICE_EXIT_CODE  : 0  (0x0)\r\n"
                                                         "        CHECKPOINT         : "))
             + QStringLiteral("0x[0-9a-f]+")
             + QRegularExpression::escape(QStringLiteral("\r\n        WAIT_HINT          : %1\r\n").arg(waitHint));
    return QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'));
}

runner::CommandOutcome runWithCode(const QString &commandLine)
{
    return runner::runCommandOutcome(commandLine.toLocal8Bit().constData());
}

} // namespace

// "sc query" shows where a start or stop stands, with Windows' numbers; a
// service that takes long enough is still on its way when asked.
void TestSimulatedCommands::serviceStatesWithNumbers_data()
{
    QTest::addColumn<QString>("stateBefore");
    QTest::addColumn<int>("pendingMs");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("controls");
    QTest::addColumn<QString>("waitHint");
    const QString none = QStringLiteral("(NOT_STOPPABLE, NOT_PAUSABLE, IGNORES_SHUTDOWN)");
    const QString stoppable = QStringLiteral("(STOPPABLE, NOT_PAUSABLE, ACCEPTS_SHUTDOWN)");
    QTest::newRow("stopping") << "RUNNING" << 600000 << "sc stop wuauserv" << "3  STOP_PENDING" << none << "0x7530";
    QTest::newRow("starting") << "STOPPED" << 600000 << "sc start wuauserv" << "2  START_PENDING" << none << "0x7d0";
    QTest::newRow("stopped at once") << "RUNNING" << 0 << "sc stop wuauserv" << "1  STOPPED" << QString() << "0x0";
    QTest::newRow("started at once") << "STOPPED" << 0 << "sc start wuauserv" << "4  RUNNING" << stoppable << "0x0";
    QTest::newRow("running") << "RUNNING" << 600000 << QString() << "4  RUNNING" << stoppable << "0x0";
}

void TestSimulatedCommands::serviceStatesWithNumbers()
{
    QFETCH(QString, stateBefore);
    QFETCH(int, pendingMs);
    QFETCH(QString, command);
    QFETCH(QString, state);
    QFETCH(QString, controls);
    QFETCH(QString, waitHint);
    setServiceField(QStringLiteral("wuauserv"), QStringLiteral("state"), stateBefore);
    setServiceField(QStringLiteral("wuauserv"), QStringLiteral("pendingMs"), pendingMs);
    if (!command.isEmpty()) {
        const runner::CommandOutcome control = runWithCode(command);
        QCOMPARE(control.exitCode, 0);
        // sc returns at once, with the service on its way.
        QVERIFY2(control.output.contains(command.contains(QLatin1String("stop")) ? QStringLiteral("STATE              : 3  STOP_PENDING \r\n")
                                                                                  : QStringLiteral("STATE              : 2  START_PENDING \r\n")),
                 qPrintable(control.output));
    }
    const QString query = run(QStringLiteral("sc query wuauserv"));
    QVERIFY2(statusBlock(QStringLiteral("wuauserv"), state, controls, waitHint).match(query).hasMatch(), qPrintable(query));
}

// Windows 10 and 11 protect the update repair service: the service control
// manager refuses every change, while its registry value may be written.
void TestSimulatedCommands::protectedServiceRefuses_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");
    const QString sc = QStringLiteral("[SC] OpenService FAILED 5:\r\n\r\nAccess is denied.\r\n\r\n");
    const QString net = QStringLiteral("System error 5 has occurred.\r\n\r\nAccess is denied.\r\n\r\n");
    QTest::newRow("sc config") << "sc config WaaSMedicSvc start= disabled" << sc << 5;
    QTest::newRow("sc stop") << "sc stop WaaSMedicSvc" << sc << 5;
    QTest::newRow("sc start") << "sc start WaaSMedicSvc" << sc << 5;
    QTest::newRow("net stop") << "net stop WaaSMedicSvc" << net << 2;
    QTest::newRow("net start") << "net start WaaSMedicSvc" << net << 2;
    QTest::newRow("net stop by display name") << "net stop \"Windows Update Medic Service\"" << net << 2;
}

void TestSimulatedCommands::protectedServiceRefuses()
{
    QFETCH(QString, command);
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    if (command.contains(QLatin1String("start")) && !command.contains(QLatin1String("config")))
        setServiceField(QStringLiteral("WaaSMedicSvc"), QStringLiteral("state"), QStringLiteral("STOPPED"));
    const QString stateBefore = serviceField(QStringLiteral("WaaSMedicSvc"), QStringLiteral("state"));
    const runner::CommandOutcome outcome = runWithCode(command);
    QCOMPARE(outcome.output, output);
    QCOMPARE(outcome.exitCode, exitCode);
    QCOMPARE(serviceField(QStringLiteral("WaaSMedicSvc"), QStringLiteral("state")), stateBefore);
    QCOMPARE(serviceField(QStringLiteral("WaaSMedicSvc"), QStringLiteral("start")), QStringLiteral("demand"));
    QCOMPARE(registryDword(kMedicKey, QStringLiteral("Start")), 3u);
    // Reading it is allowed.
    QVERIFY(run(QStringLiteral("sc qc WaaSMedicSvc")).contains(QStringLiteral("START_TYPE         : 3   DEMAND_START")));
}

// net waits while the service is on its way, a dot for each look, and says
// how it ended; sc returns at once.
void TestSimulatedCommands::netWaitsWhileThePendingLasts_data()
{
    QTest::addColumn<QString>("stateBefore");
    QTest::addColumn<bool>("hangs");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stateAfter");
    QTest::newRow("net stop")
        << "RUNNING" << false << "net stop wuauserv"
        << "^The Windows Update service is stopping\\.+\r\nThe Windows Update service was stopped successfully\\.\r\n\r\n$" << 0
        << "1  STOPPED";
    QTest::newRow("net start")
        << "STOPPED" << false << "net start wuauserv"
        << "^The Windows Update service is starting\\.+\r\nThe Windows Update service was started successfully\\.\r\n\r\n$" << 0
        << "4  RUNNING";
    QTest::newRow("net stop of a service that hangs")
        << "RUNNING" << true << "net stop wuauserv"
        << "^The Windows Update service is stopping\\.+\r\nThe Windows Update service could not be stopped\\.\r\n\r\n"
           "More help is available by typing NET HELPMSG 3521\\.\r\n\r\n$"
        << 2 << "3  STOP_PENDING";
}

void TestSimulatedCommands::netWaitsWhileThePendingLasts()
{
    QFETCH(QString, stateBefore);
    QFETCH(bool, hangs);
    QFETCH(QString, command);
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QFETCH(QString, stateAfter);
    setServiceField(QStringLiteral("wuauserv"), QStringLiteral("state"), stateBefore);
    QCOMPARE(m_machine->profile().value(QStringLiteral("services")).toObject().value(QStringLiteral("wuauserv")).toObject()
                 .value(QStringLiteral("pendingMs")).toInt(),
             4000); // the demo machine's
    if (hangs)
        setFault(QStringLiteral("servicesIgnoreStop"), QJsonArray{QStringLiteral("wuauserv")});
    const runner::CommandOutcome outcome = runWithCode(command);
    QVERIFY2(QRegularExpression(output).match(outcome.output).hasMatch(), qPrintable(outcome.output));
    QCOMPARE(outcome.exitCode, exitCode);
    // Asked right after net has returned.
    QVERIFY2(run(QStringLiteral("sc query wuauserv")).contains(QStringLiteral("STATE              : %1 \r\n").arg(stateAfter)),
             qPrintable(stateAfter));
}

// The service control manager matches names without regard to case.
void TestSimulatedCommands::serviceNamesMatchWithoutCase_data()
{
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");
    QTest::newRow("query") << "WUAUSERV" << "sc query wuauserv" << "SERVICE_NAME: WUAUSERV \r\n";
    QTest::newRow("stop") << "WUAUSERV" << "sc stop wuauserv" << "STATE              : 3  STOP_PENDING \r\n";
    QTest::newRow("config") << "WUAUSERV" << "sc config wuauserv start= disabled" << "[SC] ChangeServiceConfig SUCCESS\r\n";
    QTest::newRow("net") << "WuAuServ" << "net stop WUAUSERV" << "The Windows Update service was stopped successfully.\r\n";
    QTest::newRow("protected") << "waasmedicsvc" << "sc stop WAASMEDICSVC" << "[SC] OpenService FAILED 5:\r\n";
}

void TestSimulatedCommands::serviceNamesMatchWithoutCase()
{
    QFETCH(QString, storedName);
    QFETCH(QString, command);
    QFETCH(QString, expected);
    QJsonObject services = m_machine->profile().value(QStringLiteral("services")).toObject();
    const QString original = storedName.compare(QLatin1String("wuauserv"), Qt::CaseInsensitive) == 0
                                 ? QStringLiteral("wuauserv")
                                 : QStringLiteral("WaaSMedicSvc");
    QJsonObject entry = services.take(original).toObject();
    entry.insert(QStringLiteral("pendingMs"), 0);
    services.insert(storedName, entry);
    m_machine->setProfileEntry(QStringLiteral("services"), services);

    const QString output = run(command);
    QVERIFY2(output.contains(expected), qPrintable(output));
    // The stored entry changed, and no second one was made.
    const QJsonObject after = m_machine->profile().value(QStringLiteral("services")).toObject();
    QCOMPARE(after.keys(), services.keys());
    if (command.contains(QLatin1String("stop")) && !command.contains(QLatin1String("WAASMEDICSVC")))
        QCOMPARE(after.value(storedName).toObject().value(QStringLiteral("state")).toString(), QStringLiteral("STOPPED"));
    if (command.contains(QLatin1String("config")))
        QCOMPARE(after.value(storedName).toObject().value(QStringLiteral("start")).toString(), QStringLiteral("disabled"));
}

// A restart applies every service's registry Start value: those that start
// with the system run, the others do not, the protected one included.
void TestSimulatedCommands::restartAppliesStartTypes_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("stateBefore");
    QTest::addColumn<quint32>("startValue");
    QTest::addColumn<QString>("stateAfter");
    QTest::addColumn<QString>("startAfter");
    QTest::newRow("Medic disabled") << "WaaSMedicSvc" << "RUNNING" << 4u << "1  STOPPED" << "4   DISABLED";
    QTest::newRow("Medic automatic") << "WaaSMedicSvc" << "STOPPED" << 2u << "4  RUNNING" << "2   AUTO_START";
    QTest::newRow("update service on demand") << "wuauserv" << "RUNNING" << 3u << "1  STOPPED" << "3   DEMAND_START";
    QTest::newRow("update service automatic") << "wuauserv" << "STOPPED" << 2u << "4  RUNNING" << "2   AUTO_START";
}

void TestSimulatedCommands::restartAppliesStartTypes()
{
    QFETCH(QString, service);
    QFETCH(QString, stateBefore);
    QFETCH(quint32, startValue);
    QFETCH(QString, stateAfter);
    QFETCH(QString, startAfter);
    setServiceField(service, QStringLiteral("state"), stateBefore);
    const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\") + service;
    QCOMPARE(host::hive::setValue(key, QStringLiteral("Start"), platform::reg::kTypeDword, platform::registryDword(startValue)), 0L);
    // Written directly, the value waits for the restart.
    QVERIFY(run(QStringLiteral("sc qc %1").arg(service)).contains(QStringLiteral("START_TYPE         : 3   DEMAND_START")));
    QVERIFY(run(QStringLiteral("sc query %1").arg(service)).contains(stateBefore == QLatin1String("RUNNING") ? QStringLiteral(": 4  RUNNING")
                                                                                                           : QStringLiteral(": 1  STOPPED")));

    const runner::CommandOutcome restart = runWithCode(QStringLiteral("shutdown.exe /r /t 0"));
    QCOMPARE(restart.output, QString());
    QCOMPARE(restart.exitCode, 0);
    const QString query = run(QStringLiteral("sc query %1").arg(service));
    QVERIFY2(query.contains(QStringLiteral("STATE              : %1 \r\n").arg(stateAfter)), qPrintable(query));
    QVERIFY(run(QStringLiteral("sc qc %1").arg(service)).contains(QStringLiteral("START_TYPE         : %1").arg(startAfter)));
}

// The update repair service undoes a switch-off of the update service once
// its delay has passed, whoever looks next, and at a restart; only while it
// runs and is not disabled.
void TestSimulatedCommands::medicUndoesASwitchOff_data()
{
    QTest::addColumn<QString>("medicState");
    QTest::addColumn<QString>("medicStart");
    QTest::addColumn<QJsonValue>("repairAfterMs");
    QTest::addColumn<quint32>("medicStartValue");
    QTest::addColumn<QString>("how");        // "query": the next sc query; "registry": the program's registry read; "restart"
    QTest::addColumn<bool>("repaired");
    QTest::newRow("due, sc looks") << "RUNNING" << "demand" << QJsonValue(0) << 4u << "query" << true;
    QTest::newRow("due, the program's registry read looks") << "RUNNING" << "demand" << QJsonValue(0) << 4u << "registry" << true;
    QTest::newRow("not yet due") << "RUNNING" << "demand" << QJsonValue(3600000) << 4u << "query" << false;
    QTest::newRow("Medic disabled in force") << "RUNNING" << "disabled" << QJsonValue(0) << 4u << "query" << false;
    QTest::newRow("Medic stopped") << "STOPPED" << "demand" << QJsonValue(0) << 4u << "query" << false;
    QTest::newRow("no repairAfterMs") << "RUNNING" << "demand" << QJsonValue() << 4u << "query" << false;
    QTest::newRow("restart, Medic back on demand") << "RUNNING" << "demand" << QJsonValue(3600000) << 3u << "restart" << true;
    QTest::newRow("restart, Medic disabled from it") << "RUNNING" << "demand" << QJsonValue(3600000) << 4u << "restart" << false;
}

void TestSimulatedCommands::medicUndoesASwitchOff()
{
    QFETCH(QString, medicState);
    QFETCH(QString, medicStart);
    QFETCH(QJsonValue, repairAfterMs);
    QFETCH(quint32, medicStartValue);
    QFETCH(QString, how);
    QFETCH(bool, repaired);
    QJsonObject services = m_machine->profile().value(QStringLiteral("services")).toObject();
    QJsonObject medic{{QStringLiteral("state"), medicState}, {QStringLiteral("start"), medicStart},
                      {QStringLiteral("protected"), true}};
    services.insert(QStringLiteral("WaaSMedicSvc"), medic);
    services.insert(QStringLiteral("wuauserv"),
                    QJsonObject{{QStringLiteral("state"), QStringLiteral("RUNNING")}, {QStringLiteral("start"), QStringLiteral("demand")}});
    m_machine->setProfileEntry(QStringLiteral("services"), services);
    const QString servicesKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\");
    QCOMPARE(host::hive::setValue(servicesKey + QStringLiteral("WaaSMedicSvc"), QStringLiteral("Start"),
                                  platform::reg::kTypeDword, platform::registryDword(medicStartValue)),
             0L);
    QCOMPARE(runWithCode(QStringLiteral("sc config wuauserv start= disabled")).exitCode, 0);
    QCOMPARE(runWithCode(QStringLiteral("sc stop wuauserv")).exitCode, 0);
    // The delay counts from the switch-off; set now, one of 0 is due at once.
    if (!repairAfterMs.isNull()) {
        medic.insert(QStringLiteral("repairAfterMs"), repairAfterMs);
        services = m_machine->profile().value(QStringLiteral("services")).toObject();
        services.insert(QStringLiteral("WaaSMedicSvc"), medic);
        m_machine->setProfileEntry(QStringLiteral("services"), services);
    }

    if (how == QLatin1String("restart")) {
        QCOMPARE(runWithCode(QStringLiteral("shutdown.exe /r")).exitCode, 0);
    } else if (how == QLatin1String("registry")) {
        platform::RegistryKey key;
        QCOMPARE(key.open(platform::RegistryRoot::LocalMachine, QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\wuauserv"),
                          platform::reg::kKeyRead),
                 0L);
        QByteArray data;
        QCOMPARE(key.queryValue(QStringLiteral("Start"), 4, &data), 0L);
        QCOMPARE(platform::registryDwordValue(data), repaired ? 3u : 4u);
        // Nothing ran: the program's own look found the repair done.
        QCOMPARE(m_machine->loggedCommands().filter(QStringLiteral("query")), QStringList());
    }
    const QString query = run(QStringLiteral("sc query wuauserv"));
    QVERIFY2(query.contains(repaired ? QStringLiteral(": 4  RUNNING") : QStringLiteral(": 1  STOPPED")), qPrintable(query));
    const QString config = run(QStringLiteral("sc qc wuauserv"));
    QVERIFY2(config.contains(repaired ? QStringLiteral("START_TYPE         : 3   DEMAND_START")
                                      : QStringLiteral("START_TYPE         : 4   DISABLED")),
             qPrintable(config));
    QByteArray start;
    quint32 type = 0;
    QCOMPARE(host::hive::queryValue(servicesKey + QStringLiteral("wuauserv"), QStringLiteral("Start"), &start, &type), 0L);
    QCOMPARE(platform::registryDwordValue(start), repaired ? 3u : 4u);
}

void TestSimulatedCommands::shutdownRefusesWhatItDoesNotSimulate()
{
    const QJsonObject before = m_machine->profile();
    for (const QString &command : {QStringLiteral("shutdown.exe"), QStringLiteral("shutdown.exe /s"),
                                   QStringLiteral("shutdown.exe /r /t"), QStringLiteral("shutdown.exe /r /t -1")}) {
        const runner::CommandOutcome outcome = runWithCode(command);
        QVERIFY2(outcome.output.startsWith(QStringLiteral("Usage: shutdown [/i | /l | /s | /sg | /r | /g | /a | /p | /h | /e | /o]")),
                 qPrintable(command));
        QCOMPARE(outcome.exitCode, 87);
    }
    QCOMPARE(m_machine->profile(), before);
}

void TestSimulatedCommands::regAddQueryDelete()
{
    const QString key = QStringLiteral("HKLM\\Software\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU");
    QCOMPARE(run(QStringLiteral("reg add %1 /v NoAutoUpdate /t REG_DWORD /d 1 /f").arg(key)),
             QStringLiteral("The operation completed successfully.\r\n"));
    QCOMPARE(run(QStringLiteral("reg add %1 /v AUOptions /t REG_DWORD /d 0x3 /f").arg(key)),
             QStringLiteral("The operation completed successfully.\r\n"));
    QCOMPARE(registryDword(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU"),
                           QStringLiteral("AUOptions")),
             3u);

    QCOMPARE(run(QStringLiteral("reg query %1").arg(key)),
             QStringLiteral("\r\nHKEY_LOCAL_MACHINE\\Software\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU\r\n"
                            "    AUOptions    REG_DWORD    0x3\r\n"
                            "    NoAutoUpdate    REG_DWORD    0x1\r\n\r\n"));
    QCOMPARE(run(QStringLiteral("reg query HKLM\\Software\\Policies\\Microsoft\\Windows\\WindowsUpdate")),
             QStringLiteral("\r\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU\r\n"));
    QCOMPARE(run(QStringLiteral("reg query \"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\" /v SecurityHealth")),
             QStringLiteral("\r\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\r\n"
                            "    SecurityHealth    REG_EXPAND_SZ    %windir%\\system32\\SecurityHealthSystray.exe\r\n\r\n"));

    QCOMPARE(run(QStringLiteral("reg delete %1 /v NoAutoUpdate /f").arg(key)), QStringLiteral("The operation completed successfully.\r\n"));
    QCOMPARE(run(QStringLiteral("reg query %1 /v NoAutoUpdate").arg(key)),
             QStringLiteral("ERROR: The system was unable to find the specified registry key or value.\r\n"));
    QCOMPARE(run(QStringLiteral("reg delete HKLM\\Software\\Policies\\Microsoft\\Windows\\WindowsUpdate")),
             QStringLiteral("Permanently delete the registry key HKEY_LOCAL_MACHINE\\Software\\Policies\\Microsoft\\Windows\\WindowsUpdate (Yes/No)? "
                            "The operation completed successfully.\r\n"));
    QVERIFY(!host::hive::keyExists(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows\\WindowsUpdate")));
}

void TestSimulatedCommands::regAsksBeforeOverwriting()
{
    const QString output = run(QStringLiteral("reg add %1 /v Start /t REG_DWORD /d 4").arg(kMedicKey));
    QCOMPARE(output, QStringLiteral("Value Start exists, overwrite(Yes/No)? The operation completed successfully.\r\n"));
    QCOMPARE(registryDword(kMedicKey, QStringLiteral("Start")), 4u);
    QCOMPARE(commandLog().last().value(QStringLiteral("stdin")).toString(), QStringLiteral("Yes\r\n"));
}

void TestSimulatedCommands::everyInvocationIsLogged()
{
    run(QStringLiteral("sc query wuauserv"));
    run(QStringLiteral("attrib.exe -h -r -s /s /d F:\\*.*"));
    const QList<QJsonObject> log = commandLog();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0).value(QStringLiteral("commandLine")).toString(), QStringLiteral("sc query wuauserv"));
    QCOMPARE(log.at(1).value(QStringLiteral("commandLine")).toString(), QStringLiteral("attrib.exe -h -r -s /s /d F:\\*.*"));
    QCOMPARE(log.at(1).value(QStringLiteral("workingDirectory")).toString(), QDir::currentPath());
    QCOMPARE(log.at(1).value(QStringLiteral("stdin")).toString(), QString());
    QVERIFY(QDateTime::fromString(log.at(0).value(QStringLiteral("time")).toString(), Qt::ISODateWithMs).isValid());
}

void TestSimulatedCommands::parallelInvocationsLoseNoUpdate()
{
    const QString reg = QCoreApplication::applicationDirPath() + QStringLiteral("/simulators/reg");
    QList<QProcess *> processes;
    for (int i = 0; i < 8; ++i) {
        auto *process = new QProcess(this);
        process->start(reg, {QStringLiteral("add"), QStringLiteral("HKCU\\Software\\Orvane"), QStringLiteral("/v"),
                             QStringLiteral("Value%1").arg(i), QStringLiteral("/t"), QStringLiteral("REG_DWORD"),
                             QStringLiteral("/d"), QString::number(i), QStringLiteral("/f")});
        processes.append(process);
    }
    for (QProcess *process : processes) {
        QVERIFY(process->waitForFinished(30000));
        delete process;
    }
    QCOMPARE(host::hive::valueNames(QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvane")).size(), 8);
    QCOMPARE(commandLog().size(), 8);
}

// A file in a drive folder that is a second name of a file outside the
// machine: the commands treat it as outside the drive, as they treat a
// symbolic link, so the outside file keeps its mode and its bytes.
void TestSimulatedCommands::hardLinksOutOfTheDriveAreNeverChanged_data()
{
    QTest::addColumn<QString>("linkName"); // below E:'s folder
    QTest::addColumn<QStringList>("commandLines");

    QTest::newRow("diskpart set and clear read-only")
        << QStringLiteral("linked.txt")
        << QStringList{QStringLiteral("diskpart.exe /s set.txt"), QStringLiteral("diskpart.exe /s clear.txt")};
    QTest::newRow("diskpart set read-only, deep in a folder")
        << QStringLiteral("Documents/linked.txt") << QStringList{QStringLiteral("diskpart.exe /s set.txt")};
    QTest::newRow("repairing disk check, a lost chain's file")
        << QStringLiteral("FOUND.000/FILE0000.CHK") << QStringList{QStringLiteral("chkdsk.exe E: /f /r /x")};
    QTest::newRow("repairing disk check, the second chain's file")
        << QStringLiteral("FOUND.000/FILE0001.CHK") << QStringList{QStringLiteral("chkdsk.exe E: /f")};
    QTest::newRow("attribute reset")
        << QStringLiteral("linked.txt")
        << QStringList{QStringLiteral("attrib.exe -h -r -s /s /d E:\\*.*"), QStringLiteral("attrib.exe +r +h E:\\linked.txt")};
}

void TestSimulatedCommands::hardLinksOutOfTheDriveAreNeverChanged()
{
    QFETCH(QString, linkName);
    QFETCH(QStringList, commandLines);

    setFault(QStringLiteral("chkdsk"), QStringLiteral("errors"));
    for (const auto &script : {qMakePair(QStringLiteral("set.txt"), QByteArray("select disk 2\r\nattributes disk set readonly")),
                               qMakePair(QStringLiteral("clear.txt"), QByteArray("select disk 2\r\nattributes disk clear readonly"))}) {
        QFile file(script.first);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script.second);
    }
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("keep.txt"));
    const QByteArray bytes("outside the machine, not to be touched\n");
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    const QString link = host::Machine::driveFolder(QStringLiteral("E:")) + QLatin1Char('/') + linkName;
    QVERIFY(QDir().mkpath(QFileInfo(link).absolutePath()));
    QVERIFY2(::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0, std::strerror(errno));

    for (const QString &commandLine : commandLines) {
        const QString output = run(commandLine);
        struct stat status;
        QVERIFY(::stat(QFile::encodeName(target).constData(), &status) == 0);
        QVERIFY2((status.st_mode & 07777) == 0640, qPrintable(commandLine + QStringLiteral(": mode %1").arg(status.st_mode & 07777, 0, 8)));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll() == bytes, qPrintable(commandLine + QStringLiteral(" changed the file:\n") + output));
    }
}

QTEST_GUILESS_MAIN(TestSimulatedCommands)
#include "tst_simulated_commands.moc"
