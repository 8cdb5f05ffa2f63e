// The simulated machine under bad input, kills and concurrent writers:
// damaged files are never written over, a change is all or nothing, nothing
// outside the machine folder is touched, and failures are reported as such.
#include "machine/machine.h"
#include "machine/machine_transaction.h"
#include "machine/registry_hive.h"
#include "platform/bytes/device_buffers.h"
#include "platform/devices.h"
#include "platform/registry.h"
#include "support/machine_fixture.h"
#include "support/simulator_run.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

uint modeOf(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? uint(status.st_mode) & 07777 : 0;
}

// Every entry below `root` (links as themselves) with its mode.
QMap<QString, uint> treeModes(const QString &root)
{
    QMap<QString, uint> modes{{QStringLiteral("."), modeOf(root)}};
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        modes.insert(QDir(root).relativeFilePath(path), modeOf(path));
    }
    return modes;
}

QString writeScript(const QString &folder, const QString &name, const QByteArray &text)
{
    const QString path = folder + QLatin1Char('/') + name;
    writeBytes(path, text);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther);
    return path;
}

quint32 serviceStartInRegistry(const QString &service)
{
    QByteArray data;
    quint32 type = 0;
    if (host::hive::queryValue(QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\") + service,
                               QStringLiteral("Start"), &data, &type)
        != platform::reg::kSuccess)
        return 0xFFFFFFFF;
    return platform::registryDwordValue(data);
}

QJsonObject diskNumbered(const QJsonObject &profile, int number)
{
    for (const QJsonValue &value : profile.value(QStringLiteral("disks")).toArray()) {
        if (value.toObject().value(QStringLiteral("number")).toInt(-1) == number)
            return value.toObject();
    }
    return {};
}

const QByteArray kSetReadOnly = "select disk 2\r\nattributes disk set readonly\r\n";
const QByteArray kClearReadOnly = "select disk 2\r\nattributes disk clear readonly\r\n";

} // namespace

class TestMachineIntegrity : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_machine.reset(new MachineFixture);
        QVERIFY(m_machine->isValid());
        m_scripts.reset(new QTemporaryDir);
        QFile::setPermissions(m_scripts->path(), QFile::permissions(m_scripts->path()) | QFileDevice::ReadOther | QFileDevice::ExeOther);
        m_setScript = writeScript(m_scripts->path(), QStringLiteral("set.txt"), kSetReadOnly);
        m_clearScript = writeScript(m_scripts->path(), QStringLiteral("clear.txt"), kClearReadOnly);
    }

    void cleanup()
    {
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwX"), m_machine->folder()});
        m_machine.reset();
        m_scripts.reset();
    }

    // Each machine file damaged four ways, with each command that writes
    // it: the command fails, says which file is wrong, and the file stays
    // byte for byte as it was.
    void damagedFilesAreNeverWrittenOver_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("arguments");

        const QList<QPair<QString, QList<QPair<QString, QStringList>>>> writers{
            {QStringLiteral("machine.json"),
             {{QStringLiteral("sc"), {QStringLiteral("config"), QStringLiteral("wuauserv"), QStringLiteral("start="), QStringLiteral("disabled")}},
              {QStringLiteral("sc"), {QStringLiteral("stop"), QStringLiteral("wuauserv")}},
              {QStringLiteral("net"), {QStringLiteral("stop"), QStringLiteral("wuauserv")}},
              {QStringLiteral("diskpart.exe"), {QStringLiteral("/s"), QStringLiteral("SET")}},
              {QStringLiteral("chkdsk.exe"), {QStringLiteral("F:"), QStringLiteral("/f")}},
              {QStringLiteral("chkdsk.exe"), {QStringLiteral("C:"), QStringLiteral("/f")}}}},
            {QStringLiteral("registry.json"),
             {{QStringLiteral("reg"), {QStringLiteral("add"), QStringLiteral("HKCU\\Software\\Orvane"), QStringLiteral("/v"), QStringLiteral("A"),
                                       QStringLiteral("/t"), QStringLiteral("REG_DWORD"), QStringLiteral("/d"), QStringLiteral("1"), QStringLiteral("/f")}},
              {QStringLiteral("reg"), {QStringLiteral("delete"), QStringLiteral("HKLM\\SYSTEM\\CurrentControlSet\\Services\\WaaSMedicSvc"),
                                       QStringLiteral("/v"), QStringLiteral("Start"), QStringLiteral("/f")}},
              {QStringLiteral("sc"), {QStringLiteral("config"), QStringLiteral("wuauserv"), QStringLiteral("start="), QStringLiteral("disabled")}}}},
            {QStringLiteral("attributes.json"),
             {{QStringLiteral("attrib.exe"), {QStringLiteral("-h"), QStringLiteral("-r"), QStringLiteral("-s"), QStringLiteral("/s"),
                                              QStringLiteral("/d"), QStringLiteral("E:\\*.*")}},
              {QStringLiteral("attrib.exe"), {QStringLiteral("+r"), QStringLiteral("E:\\Documents")}}}},
        };
        for (const auto &writer : writers) {
            QStringList damages{QStringLiteral("truncated"), QStringLiteral("empty"), QStringLiteral("garbage"),
                                QStringLiteral("wrong shape"), QStringLiteral("unreadable")};
            // Only the profile must exist; the others start out empty.
            if (writer.first == QLatin1String("machine.json"))
                damages.append(QStringLiteral("missing"));
            for (const QString &damage : qAsConst(damages)) {
                for (const auto &command : writer.second) {
                    QTest::addRow("%s %s: %s %s", qPrintable(damage), qPrintable(writer.first), qPrintable(command.first),
                                  qPrintable(command.second.join(QLatin1Char(' '))))
                        << writer.first << damage << command.first << command.second;
                }
            }
        }
    }

    void damagedFilesAreNeverWrittenOver()
    {
        QFETCH(QString, file);
        QFETCH(QString, damage);
        QFETCH(QString, command);
        QFETCH(QStringList, arguments);

        const QString path = m_machine->path(file);
        const QByteArray sound = contentsOf(path);
        QByteArray damaged = sound;
        if (damage == QLatin1String("truncated")) {
            damaged = sound.left(sound.size() / 2);
        } else if (damage == QLatin1String("empty") || damage == QLatin1String("missing")) {
            damaged.clear();
        } else if (damage == QLatin1String("garbage")) {
            damaged = QByteArray("\x7f" "ELF\x02\x01 not a machine file \xff\xfe");
        } else if (damage == QLatin1String("wrong shape")) {
            QJsonObject object = QJsonDocument::fromJson(sound).object();
            if (file == QLatin1String("machine.json"))
                object.insert(QStringLiteral("services"), QJsonArray{QStringLiteral("wuauserv"), QStringLiteral("WaaSMedicSvc")});
            else if (file == QLatin1String("registry.json"))
                object.insert(QStringLiteral("keys"), QJsonArray{object.value(QStringLiteral("keys"))});
            else
                object.insert(QStringLiteral("E:\\Photos"), QJsonArray{QStringLiteral("H"), QStringLiteral("S")});
            damaged = QJsonDocument(object).toJson();
        }
        if (damage == QLatin1String("missing"))
            QVERIFY(QFile::remove(path));
        else
            QVERIFY(writeBytes(path, damaged));
        shareWithEveryone(m_machine->folder());
        if (damage == QLatin1String("unreadable"))
            QVERIFY(QFile::setPermissions(path, {}));
        arguments.replaceInStrings(QStringLiteral("SET"), m_setScript);

        // Run unprivileged: root would read the unreadable file all the same.
        const SimulatorRun run = runSimulator(command, arguments, true, "Y\r\n");
        QVERIFY2(run.exitCode != 0 && run.exitCode != -1, qPrintable(run.output + run.errors));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(contentsOf(path), damaged);
        QCOMPARE(QFileInfo::exists(path), damage != QLatin1String("missing"));
        // Said once, naming the folder and the file.
        QVERIFY2(run.errors.contains(QStringLiteral("Machine folder %1: %2 ").arg(m_machine->folder(), file)), qPrintable(run.errors));
        QCOMPARE(run.errors.count(QStringLiteral("Machine folder ")), 1);
    }

    void changesThatChangeNothingWriteNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("sc config, same start type") << QStringLiteral("registry.json") << QStringLiteral("sc")
                                                    << QStringList{QStringLiteral("config"), QStringLiteral("wuauserv"), QStringLiteral("start="), QStringLiteral("auto")};
        QTest::newRow("sc config, same profile") << QStringLiteral("machine.json") << QStringLiteral("sc")
                                                 << QStringList{QStringLiteral("config"), QStringLiteral("wuauserv"), QStringLiteral("start="), QStringLiteral("auto")};
        QTest::newRow("reg add, same value") << QStringLiteral("registry.json") << QStringLiteral("reg")
                                             << QStringList{QStringLiteral("add"), QStringLiteral("HKCU\\Software\\Orvane"), QStringLiteral("/v"), QStringLiteral("A"),
                                                            QStringLiteral("/t"), QStringLiteral("REG_DWORD"), QStringLiteral("/d"), QStringLiteral("7"), QStringLiteral("/f")};
        QTest::newRow("attrib, attributes it has") << QStringLiteral("attributes.json") << QStringLiteral("attrib.exe")
                                                   << QStringList{QStringLiteral("+h"), QStringLiteral("+s"), QStringLiteral("E:\\Photos")};
    }

    void changesThatChangeNothingWriteNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, command);
        QFETCH(QStringList, arguments);
        QCOMPARE(runSimulator(command, arguments).exitCode, 0);
        const QString path = m_machine->path(file);
        const QByteArray before = contentsOf(path);
        const QByteArray stamp = host::fileStamp(path);
        QThread::msleep(20); // a rewrite would then show in the change time
        QCOMPARE(runSimulator(command, arguments).exitCode, 0);
        QCOMPARE(contentsOf(path), before);
        QCOMPARE(host::fileStamp(path), stamp); // not even replaced by a copy
    }

    // A profile replaced by hand between a command's read and its write:
    // the change is made again on the new profile instead of writing back
    // the old one.
    void profileReplacedDuringAChangeKeepsWhatItDidNotChange()
    {
        int calls = 0;
        QVERIFY(host::Machine::updateProfile([&](QJsonObject &profile) {
            if (calls++ == 0) {
                QJsonObject edited = m_machine->profile();
                edited.insert(QStringLiteral("computerName"), QStringLiteral("EDITED-BY-HAND"));
                QVERIFY(host::writeJsonFile(m_machine->path(QStringLiteral("machine.json")), edited));
            }
            QJsonObject services = profile.value(QStringLiteral("services")).toObject();
            services.insert(QStringLiteral("bits"), QJsonObject{{QStringLiteral("state"), QStringLiteral("RUNNING")}});
            profile.insert(QStringLiteral("services"), services);
        }));
        const QJsonObject profile = m_machine->profile();
        QCOMPARE(profile.value(QStringLiteral("computerName")).toString(), QStringLiteral("EDITED-BY-HAND"));
        QVERIFY(profile.value(QStringLiteral("services")).toObject().contains(QStringLiteral("bits")));
        QVERIFY(profile.value(QStringLiteral("services")).toObject().contains(QStringLiteral("wuauserv")));
    }

    // A writer killed after its journal was complete: the next reader
    // finishes the change, documents and permissions alike.
    void journalLeftByAKilledWriterIsFinished()
    {
        QJsonObject profile = m_machine->profile();
        profile.insert(QStringLiteral("computerName"), QStringLiteral("JOURNALED"));
        const QJsonObject registry{{QStringLiteral("keys"), QJsonObject{{QStringLiteral("HKEY_CURRENT_USER\\Journaled"), QJsonObject()}}}};
        const QJsonObject journal{{QStringLiteral("documents"), QJsonObject{{QStringLiteral("machine.json"), profile},
                                                                            {QStringLiteral("registry.json"), registry}}},
                                  {QStringLiteral("modes"), QJsonObject{{QStringLiteral("drives/E"), 0555}}}};
        QVERIFY(host::writeJsonFile(host::MachineTransaction::journalPath(m_machine->folder()), journal));

        QCOMPARE(host::Machine::profile().value(QStringLiteral("computerName")).toString(), QStringLiteral("JOURNALED"));
        QVERIFY(host::hive::keyExists(QStringLiteral("HKEY_CURRENT_USER\\Journaled")));
        QCOMPARE(modeOf(m_machine->path(QStringLiteral("drives/E"))), 0555u);
        QVERIFY(!QFileInfo::exists(host::MachineTransaction::journalPath(m_machine->folder())));
    }

    // A reader that may not finish a journal (the folder is not its to
    // write) still sees the change the journal holds.
    void journalIsReadByThoseWhoCannotFinishIt()
    {
        QJsonObject profile = m_machine->profile();
        QJsonObject services = profile.value(QStringLiteral("services")).toObject();
        services.insert(QStringLiteral("wuauserv"), QJsonObject{{QStringLiteral("state"), QStringLiteral("STOPPED")},
                                                                {QStringLiteral("start"), QStringLiteral("demand")}});
        profile.insert(QStringLiteral("services"), services);
        const QString journal = host::MachineTransaction::journalPath(m_machine->folder());
        QVERIFY(host::writeJsonFile(journal, {{QStringLiteral("documents"), QJsonObject{{QStringLiteral("machine.json"), profile}}}}));
        shareWithEveryone(m_machine->folder());
        QVERIFY(QFile::setPermissions(m_machine->folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                                | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(m_machine->path(QStringLiteral(".lock")), QFileDevice::ReadOwner | QFileDevice::ReadOther));

        const SimulatorRun query = runSimulator(QStringLiteral("sc"), {QStringLiteral("query"), QStringLiteral("wuauserv")}, true);
        QVERIFY2(query.output.contains(QStringLiteral("STATE              : 1  STOPPED")), qPrintable(query.output + query.errors));
        QVERIFY(QFileInfo::exists(journal));
    }

    // sc config and diskpart run at once, some killed at random points: the
    // profile, the registry and the folder permissions always agree.
    void concurrentChangesAndKillsLeaveAllOrNothing()
    {
        const QString stick = m_machine->path(QStringLiteral("drives/E"));
        QVERIFY(QFile::setPermissions(stick + QStringLiteral("/Photos"), QFileDevice::Permissions(0x7777)));
        const QMap<QString, uint> writable = treeModes(stick);
        const QString simulators = QCoreApplication::applicationDirPath() + QStringLiteral("/simulators/");
        QRandomGenerator random(20261212);
        QCOMPARE(runSimulator(QStringLiteral("sc"), {QStringLiteral("config"), QStringLiteral("wuauserv"), QStringLiteral("start="), QStringLiteral("auto")}).exitCode, 0);

        for (int round = 0; round < 30; ++round) {
            QList<QProcess *> processes;
            for (int i = 0; i < 8; ++i) {
                auto *process = new QProcess(this);
                if (i % 2 == 0) {
                    process->start(simulators + QStringLiteral("sc"),
                                   {QStringLiteral("config"), QStringLiteral("wuauserv"), QStringLiteral("start="),
                                    random.bounded(2) ? QStringLiteral("disabled") : QStringLiteral("auto")});
                } else {
                    process->start(simulators + QStringLiteral("diskpart.exe"),
                                   {QStringLiteral("/s"), random.bounded(2) ? m_setScript : m_clearScript});
                }
                processes.append(process);
            }
            for (QProcess *process : processes) {
                if (random.bounded(2)) {
                    QThread::usleep(random.bounded(25000));
                    process->kill();
                }
            }
            for (QProcess *process : processes) {
                QVERIFY(process->waitForFinished(30000));
                delete process;
            }

            const QJsonObject profile = host::Machine::profile(); // finishes what a kill left
            QVERIFY(!QFileInfo::exists(host::MachineTransaction::journalPath(m_machine->folder())));
            const QString start = profile.value(QStringLiteral("services")).toObject().value(QStringLiteral("wuauserv")).toObject()
                                      .value(QStringLiteral("start")).toString();
            QCOMPARE(serviceStartInRegistry(QStringLiteral("wuauserv")), start == QLatin1String("disabled") ? 4u : 2u);
            const QMap<QString, uint> modes = treeModes(stick);
            if (diskNumbered(profile, 2).value(QStringLiteral("readOnly")).toBool()) {
                for (auto it = modes.begin(); it != modes.end(); ++it)
                    QVERIFY2((it.value() & 0222) == 0, qPrintable(QStringLiteral("round %1: %2 writable").arg(round).arg(it.key())));
            } else {
                QCOMPARE(modes, writable);
            }
        }
    }

    // A drive folder that leads out of the machine folder: nothing outside
    // changes, whatever the commands do.
    void nothingOutsideTheMachineFolderChanges_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("driveRefused");
        QTest::newRow("folder going up") << QStringLiteral("relative") << true;
        QTest::newRow("absolute folder") << QStringLiteral("absolute") << true;
        QTest::newRow("drive folder is a link") << QStringLiteral("linked drive") << true;
        QTest::newRow("links inside the drive") << QStringLiteral("links inside") << false;
    }

    void nothingOutsideTheMachineFolderChanges()
    {
        QFETCH(QString, way);
        QFETCH(bool, driveRefused);
        QTemporaryDir outside;
        QVERIFY(QDir(outside.path()).mkpath(QStringLiteral("sub")));
        QVERIFY(writeBytes(outside.filePath(QStringLiteral("sub/keep.txt")), "outside"));
        QVERIFY(writeBytes(outside.filePath(QStringLiteral("keep.txt")), "outside"));
        const QString stick = m_machine->path(QStringLiteral("drives/E"));
        if (way == QLatin1String("relative")) {
            m_machine->setVolumeEntry(QStringLiteral("E:\\"), QStringLiteral("folder"), QDir(m_machine->folder()).relativeFilePath(outside.path()));
        } else if (way == QLatin1String("absolute")) {
            m_machine->setVolumeEntry(QStringLiteral("E:\\"), QStringLiteral("folder"), outside.path());
        } else if (way == QLatin1String("linked drive")) {
            QVERIFY(QDir(stick).removeRecursively());
            QVERIFY(QFile::link(outside.path(), stick));
        } else {
            QVERIFY(QFile::link(outside.path(), stick + QStringLiteral("/escape")));
            QVERIFY(QFile::link(outside.path(), stick + QStringLiteral("/FOUND.000")));
        }
        QJsonObject faults = m_machine->profile().value(QStringLiteral("faults")).toObject();
        faults.insert(QStringLiteral("chkdsk"), QStringLiteral("errors"));
        m_machine->setProfileEntry(QStringLiteral("faults"), faults);
        const QMap<QString, uint> before = treeModes(outside.path());

        const SimulatorRun set = runSimulator(QStringLiteral("diskpart.exe"), {QStringLiteral("/s"), m_setScript});
        QCOMPARE(treeModes(outside.path()), before);
        runSimulator(QStringLiteral("diskpart.exe"), {QStringLiteral("/s"), m_clearScript});
        const SimulatorRun check = runSimulator(QStringLiteral("chkdsk.exe"), {QStringLiteral("E:"), QStringLiteral("/f")}, false, "Y\r\n");
        QCOMPARE(treeModes(outside.path()), before); // no FOUND.000 nor FILE0000.CHK either
        if (driveRefused) {
            QCOMPARE(check.output, QStringLiteral("Cannot open volume for direct access.\r\n"));
            QVERIFY2(set.errors.contains(QStringLiteral("lies outside the machine folder")), qPrintable(set.errors));
        } else {
            // The lost chains cannot go through the link: they are freed instead.
            QVERIFY2(check.output.contains(QStringLiteral("KB of free disk space added.")), qPrintable(check.output));
        }
    }

    // A journal made by hand, or put there as something other than a file:
    // it is refused as a damaged file and never replayed, nothing outside
    // the machine folder changes, and no command waits on it for good.
    void hostileJournalIsRefused_data()
    {
        QTest::addColumn<QString>("kind"); // "json", "fifo", "link"
        QTest::addColumn<QByteArray>("journal"); // OUTSIDE: the outside file relative to the machine folder
        QTest::addColumn<bool>("refused"); // else finished, leaving alone what lies beyond a link

        const auto json = [](const QJsonObject &object) { return QJsonDocument(object).toJson(); };
        const QJsonObject registry{{QStringLiteral("keys"), QJsonObject()}};
        QTest::newRow("document named with ../") << QStringLiteral("json")
            << json({{QStringLiteral("documents"), QJsonObject{{QStringLiteral("OUTSIDE"), registry}}}}) << true;
        QTest::newRow("document in a subfolder") << QStringLiteral("json")
            << json({{QStringLiteral("documents"), QJsonObject{{QStringLiteral("drives/E/autorun.inf"), registry}}}}) << true;
        QTest::newRow("mode named with ../") << QStringLiteral("json")
            << json({{QStringLiteral("modes"), QJsonObject{{QStringLiteral("OUTSIDE"), 0777}}}}) << true;
        QTest::newRow("mode that is no mode") << QStringLiteral("json")
            << json({{QStringLiteral("modes"), QJsonObject{{QStringLiteral("drives/E"), QStringLiteral("rwx")}}}}) << true;
        QTest::newRow("document that is not an object") << QStringLiteral("json")
            << json({{QStringLiteral("documents"), QJsonObject{{QStringLiteral("machine.json"), 5}}}}) << true;
        QTest::newRow("profile of the wrong shape") << QStringLiteral("json")
            << json({{QStringLiteral("documents"), QJsonObject{{QStringLiteral("machine.json"),
                                                                QJsonObject{{QStringLiteral("services"), QJsonArray()}}}}}}) << true;
        QTest::newRow("documents that are a list") << QStringLiteral("json")
            << json({{QStringLiteral("documents"), QJsonArray{registry}}}) << true;
        QTest::newRow("not JSON") << QStringLiteral("json") << QByteArray("{\"documents\": {\"machine.json\": ") << true;
        QTest::newRow("named pipe") << QStringLiteral("fifo") << QByteArray() << true;
        QTest::newRow("link to a journal outside") << QStringLiteral("link")
            << json({{QStringLiteral("documents"), QJsonObject{{QStringLiteral("machine.json"), QJsonObject()}}}}) << true;
        // A well-made journal naming an entry that has since become a way
        // out (a link on its path) is finished, and leaves that entry alone.
        QTest::newRow("mode through a link in a drive") << QStringLiteral("json")
            << json({{QStringLiteral("modes"), QJsonObject{{QStringLiteral("drives/E/escape/keep.txt"), 0777}}}}) << false;
    }

    void hostileJournalIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, journal);
        QFETCH(bool, refused);
        QTemporaryDir outside;
        const QString keep = outside.filePath(QStringLiteral("keep.txt"));
        const QByteArray outsideBytes("outside the machine\n");
        QVERIFY(writeBytes(keep, outsideBytes));
        QVERIFY(::chmod(QFile::encodeName(keep).constData(), 0640) == 0);
        QVERIFY(QFile::link(outside.path(), m_machine->path(QStringLiteral("drives/E/escape"))));
        journal.replace("OUTSIDE", QFile::encodeName(QDir(m_machine->folder()).relativeFilePath(keep)));

        const QString path = host::MachineTransaction::journalPath(m_machine->folder());
        if (kind == QLatin1String("fifo")) {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (kind == QLatin1String("link")) {
            const QString elsewhere = outside.filePath(QStringLiteral("journal.json"));
            QVERIFY(writeBytes(elsewhere, journal));
            QVERIFY(QFile::link(elsewhere, path));
        } else {
            QVERIFY(writeBytes(path, journal));
        }
        const QByteArray profile = contentsOf(m_machine->path(QStringLiteral("machine.json")));
        const QByteArray registry = contentsOf(m_machine->path(QStringLiteral("registry.json")));
        const QMap<QString, uint> modes = treeModes(m_machine->path(QStringLiteral("drives")));

        // The simulator's run is bounded: a command that waited on the
        // journal would be killed and give -1.
        const SimulatorRun run = runSimulator(QStringLiteral("sc"), {QStringLiteral("config"), QStringLiteral("wuauserv"),
                                                                      QStringLiteral("start="), QStringLiteral("disabled")});
        QCOMPARE(contentsOf(keep), outsideBytes);
        QCOMPARE(modeOf(keep), 0640u);
        QCOMPARE(treeModes(m_machine->path(QStringLiteral("drives"))), modes);
        if (!refused) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.output + run.errors));
            QVERIFY(!QFileInfo::exists(path));
            return;
        }
        QVERIFY2(run.exitCode != 0 && run.exitCode != -1, qPrintable(QString::number(run.exitCode) + run.output + run.errors));
        QVERIFY2(run.errors.contains(QStringLiteral("Machine folder %1: .journal.json ").arg(m_machine->folder())), qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QStringLiteral("Repair the file")), qPrintable(run.errors));
        QCOMPARE(contentsOf(m_machine->path(QStringLiteral("machine.json"))), profile);
        QCOMPARE(contentsOf(m_machine->path(QStringLiteral("registry.json"))), registry);
        QVERIFY(QFileInfo::exists(path) || QFileInfo(path).isSymLink()); // left for a person to look at

        // The program's own reads are not held up either, and see the
        // machine as it was.
        if (kind != QLatin1String("fifo"))
            QCOMPARE(host::Machine::profile(), QJsonDocument::fromJson(profile).object());
    }

    // The folder's own files put there as links (or a named pipe): no
    // command writes through them, none waits on them, and what lies
    // outside stays byte for byte as it was.
    void ownFilesAsLinksAreNeverFollowed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind"); // "link", "dangling", "hard", "fifo"
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("arguments");
        const QStringList query{QStringLiteral("query"), QStringLiteral("wuauserv")};
        const QStringList config{QStringLiteral("config"), QStringLiteral("wuauserv"), QStringLiteral("start="), QStringLiteral("disabled")};
        const QStringList regAdd{QStringLiteral("add"), QStringLiteral("HKCU\\Software\\Orvane"), QStringLiteral("/v"), QStringLiteral("A"),
                                 QStringLiteral("/t"), QStringLiteral("REG_DWORD"), QStringLiteral("/d"), QStringLiteral("1"), QStringLiteral("/f")};
        QTest::newRow("command log, link") << QStringLiteral("command-log.jsonl") << QStringLiteral("link") << QStringLiteral("sc") << query;
        QTest::newRow("command log, dangling link") << QStringLiteral("command-log.jsonl") << QStringLiteral("dangling") << QStringLiteral("sc") << query;
        QTest::newRow("command log, hard link") << QStringLiteral("command-log.jsonl") << QStringLiteral("hard") << QStringLiteral("sc") << query;
        QTest::newRow("command log, named pipe") << QStringLiteral("command-log.jsonl") << QStringLiteral("fifo") << QStringLiteral("sc") << query;
        QTest::newRow("registry, link") << QStringLiteral("registry.json") << QStringLiteral("link") << QStringLiteral("reg") << regAdd;
        QTest::newRow("registry, dangling link") << QStringLiteral("registry.json") << QStringLiteral("dangling") << QStringLiteral("reg") << regAdd;
        QTest::newRow("registry, named pipe") << QStringLiteral("registry.json") << QStringLiteral("fifo") << QStringLiteral("reg") << regAdd;
        QTest::newRow("profile, link") << QStringLiteral("machine.json") << QStringLiteral("link") << QStringLiteral("sc") << config;
        QTest::newRow("lock, dangling link") << QStringLiteral(".lock") << QStringLiteral("dangling") << QStringLiteral("sc") << config;
        QTest::newRow("lock, link") << QStringLiteral(".lock") << QStringLiteral("link") << QStringLiteral("sc") << config;
    }

    void ownFilesAsLinksAreNeverFollowed()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, command);
        QFETCH(QStringList, arguments);
        QTemporaryDir outside;
        const QString path = m_machine->path(file);
        const QString target = outside.filePath(QStringLiteral("target"));
        // What the file held, so that a followed link would find a usable file.
        QByteArray bytes = contentsOf(path);
        if (bytes.isEmpty())
            bytes = "{\"time\": \"2026-01-01T00:00:00.000Z\"}\n";
        QFile::remove(path);
        if (kind == QLatin1String("fifo")) {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (kind == QLatin1String("dangling")) {
            QVERIFY(QFile::link(target, path));
        } else {
            QVERIFY(writeBytes(target, bytes));
            QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
            if (kind == QLatin1String("hard"))
                QVERIFY(::link(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0);
            else
                QVERIFY(QFile::link(target, path));
        }

        const SimulatorRun run = runSimulator(command, arguments);
        QVERIFY2(run.exitCode != -1, qPrintable(run.output + run.errors)); // ended, and not by the bound
        if (kind == QLatin1String("dangling")) {
            QVERIFY(!QFileInfo::exists(target));
        } else if (kind != QLatin1String("fifo")) {
            QCOMPARE(contentsOf(target), bytes);
            QCOMPARE(modeOf(target), 0640u);
        }
        // A document that is not a file of its own is refused as a damaged
        // one; the log only loses its line. Both are told.
        QVERIFY2(run.errors.contains(QStringLiteral("Machine folder %1: %2 ").arg(m_machine->folder(), file)), qPrintable(run.errors));
        if (file.endsWith(QLatin1String(".json")) || file == QLatin1String(".lock"))
            QVERIFY2(run.exitCode != 0, qPrintable(run.output));
        else
            QCOMPARE(run.exitCode, 0);
    }

    void registryChangesRefusedAsRegDoes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<int>("exitCode");
        const QString invalidKey = QStringLiteral("ERROR: Invalid key name.\r\nType \"REG DELETE /?\" for usage.\r\n");
        const QString invalidAdd = QStringLiteral("ERROR: Invalid syntax.\r\nType \"REG ADD /?\" for usage.\r\n");
        QTest::newRow("delete HKLM") << QStringList{QStringLiteral("delete"), QStringLiteral("HKLM"), QStringLiteral("/f")} << invalidKey << 1;
        QTest::newRow("delete HKEY_CURRENT_USER") << QStringList{QStringLiteral("delete"), QStringLiteral("HKEY_CURRENT_USER\\"), QStringLiteral("/f")}
                                                  << invalidKey << 1;
        const QStringList binary{QStringLiteral("add"), QStringLiteral("HKCU\\Software\\Orvane"), QStringLiteral("/v"), QStringLiteral("Blob"),
                                 QStringLiteral("/t"), QStringLiteral("REG_BINARY"), QStringLiteral("/f"), QStringLiteral("/d")};
        QTest::newRow("binary data zz") << (binary + QStringList{QStringLiteral("zz")}) << invalidAdd << 1;
        QTest::newRow("binary data, odd digits") << (binary + QStringList{QStringLiteral("abc")}) << invalidAdd << 1;
        QTest::newRow("binary data, spaces") << (binary + QStringList{QStringLiteral("0a ff")}) << invalidAdd << 1;
        QTest::newRow("binary data, hex") << (binary + QStringList{QStringLiteral("0aFF")})
                                          << QStringLiteral("The operation completed successfully.\r\n") << 0;
    }

    void registryChangesRefusedAsRegDoes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, printed);
        QFETCH(int, exitCode);
        const QByteArray before = contentsOf(m_machine->path(QStringLiteral("registry.json")));
        const SimulatorRun run = runSimulator(QStringLiteral("reg"), arguments);
        QCOMPARE(run.output, printed);
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode != 0) {
            QCOMPARE(contentsOf(m_machine->path(QStringLiteral("registry.json"))), before);
        } else {
            QByteArray data;
            quint32 type = 0;
            QCOMPARE(host::hive::queryValue(QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvane"), QStringLiteral("Blob"), &data, &type), 0L);
            QCOMPARE(data, QByteArray("\x0a\xff", 2));
        }
    }

    void clearingReadOnlyGivesBackTheModesEntriesHad()
    {
        const QString stick = m_machine->path(QStringLiteral("drives/E"));
        QVERIFY(::chmod(QFile::encodeName(stick + QStringLiteral("/Photos")).constData(), 0777) == 0);
        QVERIFY(::chmod(QFile::encodeName(stick + QStringLiteral("/autorun.inf")).constData(), 0666) == 0);
        QVERIFY(::chmod(QFile::encodeName(stick + QStringLiteral("/Documents")).constData(), 0750) == 0);
        QVERIFY(::chmod(QFile::encodeName(stick + QStringLiteral("/Photos/holiday-001.jpg")).constData(), 0600) == 0);
        const QMap<QString, uint> before = treeModes(stick);

        QCOMPARE(runSimulator(QStringLiteral("diskpart.exe"), {QStringLiteral("/s"), m_setScript}).exitCode, 0);
        QCOMPARE(modeOf(stick + QStringLiteral("/Photos")), 0555u);
        // Set twice: the first modes are kept, not the read-only ones.
        QCOMPARE(runSimulator(QStringLiteral("diskpart.exe"), {QStringLiteral("/s"), m_setScript}).exitCode, 0);
        QCOMPARE(runSimulator(QStringLiteral("diskpart.exe"), {QStringLiteral("/s"), m_clearScript}).exitCode, 0);
        QCOMPARE(treeModes(stick), before);
    }

    // On a machine folder that cannot be written nothing changes, and the
    // commands say so as the real ones would.
    void failedWritesAreReportedAsFailures_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("stopFirst");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<int>("exitCode");
        const QString netDenied = QStringLiteral("System error 5 has occurred.\r\n\r\nAccess is denied.\r\n\r\n");
        QTest::newRow("net stop") << QStringLiteral("net") << QStringList{QStringLiteral("stop"), QStringLiteral("wuauserv")} << false << netDenied << 2;
        QTest::newRow("net start") << QStringLiteral("net") << QStringList{QStringLiteral("start"), QStringLiteral("wuauserv")} << true << netDenied << 2;
        QTest::newRow("sc stop") << QStringLiteral("sc") << QStringList{QStringLiteral("stop"), QStringLiteral("wuauserv")} << false
                                 << QStringLiteral("[SC] ControlService FAILED 5:\r\n\r\nAccess is denied.\r\n\r\n") << 5;
        QTest::newRow("sc start") << QStringLiteral("sc") << QStringList{QStringLiteral("start"), QStringLiteral("wuauserv")} << true
                                  << QStringLiteral("[SC] StartService FAILED 5:\r\n\r\nAccess is denied.\r\n\r\n") << 5;
        QTest::newRow("sc config") << QStringLiteral("sc") << QStringList{QStringLiteral("config"), QStringLiteral("wuauserv"), QStringLiteral("start="), QStringLiteral("disabled")}
                                   << false << QStringLiteral("[SC] ChangeServiceConfig FAILED 5:\r\n\r\nAccess is denied.\r\n\r\n") << 5;
        QTest::newRow("attrib") << QStringLiteral("attrib.exe") << QStringList{QStringLiteral("-h"), QStringLiteral("-s"), QStringLiteral("E:\\Photos")}
                                << false << QStringLiteral("Access denied - E:\\Photos\r\n") << 1;
        QTest::newRow("diskpart") << QStringLiteral("diskpart.exe") << QStringList{QStringLiteral("/s"), QStringLiteral("SET")} << false
                                  << QStringLiteral("DiskPart failed to set disk attributes.\r\n\r\n") << 5;
    }

    void failedWritesAreReportedAsFailures()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, arguments);
        QFETCH(bool, stopFirst);
        QFETCH(QString, printed);
        QFETCH(int, exitCode);
        if (stopFirst) {
            // Stopped at once, not still stopping when started again.
            QJsonObject profile = m_machine->profile();
            QJsonObject services = profile.value(QStringLiteral("services")).toObject();
            QJsonObject update = services.value(QStringLiteral("wuauserv")).toObject();
            update.insert(QStringLiteral("pendingMs"), 0);
            services.insert(QStringLiteral("wuauserv"), update);
            profile.insert(QStringLiteral("services"), services);
            m_machine->setProfile(profile);
            QCOMPARE(runSimulator(QStringLiteral("sc"), {QStringLiteral("stop"), QStringLiteral("wuauserv")}).exitCode, 0);
        }
        arguments.replaceInStrings(QStringLiteral("SET"), m_setScript);
        shareWithEveryone(m_machine->folder());
        QVERIFY(QFile::setPermissions(m_machine->folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                                | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(m_machine->path(QStringLiteral(".lock")), QFileDevice::ReadOwner | QFileDevice::ReadOther));
        const QByteArray profile = contentsOf(m_machine->path(QStringLiteral("machine.json")));
        const QByteArray attributes = contentsOf(m_machine->path(QStringLiteral("attributes.json")));

        const SimulatorRun run = runSimulator(command, arguments, true);
        QVERIFY2(run.output.endsWith(printed), qPrintable(run.output));
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(contentsOf(m_machine->path(QStringLiteral("machine.json"))), profile);
        QCOMPARE(contentsOf(m_machine->path(QStringLiteral("attributes.json"))), attributes);
        QVERIFY2(run.errors.contains(QStringLiteral("cannot take the lock")), qPrintable(run.errors));
    }

    // Numbers out of range make their entry invalid, with a message, and
    // never turn into other numbers.
    void outOfRangeNumbersMakeTheEntryInvalid_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("disk number 2^31") << QStringLiteral("volume") << QStringLiteral("disk") << 2147483648.0 << QStringLiteral("\"disk\" that is not");
        QTest::newRow("disk number 2^32") << QStringLiteral("volume") << QStringLiteral("disk") << 4294967296.0 << QStringLiteral("\"disk\" that is not");
        QTest::newRow("disk number 1.5") << QStringLiteral("volume") << QStringLiteral("disk") << 1.5 << QStringLiteral("\"disk\" that is not");
        QTest::newRow("huge cylinders") << QStringLiteral("disk") << QStringLiteral("cylinders") << 1e30 << QStringLiteral("\"cylinders\" out of range");
        QTest::newRow("sector size 2^32") << QStringLiteral("disk") << QStringLiteral("bytesPerSector") << 4294967296.0 << QStringLiteral("\"bytesPerSector\" out of range");
        QTest::newRow("size past 64 bits") << QStringLiteral("disk") << QStringLiteral("cylinders") << 2199023255552.0 << QStringLiteral("does not fit in 64 bits");
        QTest::newRow("extent count 2^40") << QStringLiteral("volume") << QStringLiteral("extentCount") << 1099511627776.0 << QStringLiteral("\"extentCount\" out of range");
    }

    void outOfRangeNumbersMakeTheEntryInvalid()
    {
        QFETCH(QString, entry);
        QFETCH(QString, key);
        QFETCH(double, value);
        QFETCH(QString, message);
        if (entry == QLatin1String("volume"))
            m_machine->setVolumeEntry(QStringLiteral("E:\\"), key, value);
        else
            m_machine->setDiskEntry(2, key, value);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(message)));

        // The stick never shows up as lying on the system disk (disk 0).
        platform::DeviceHandle volume;
        if (volume.open("\\\\.\\E:", 0, 3, 0)) {
            QByteArray extents(800, '\0');
            quint32 returned = 0;
            if (volume.control(platform::device::kIoctlVolumeGetDiskExtents, nullptr, 0, extents.data(), 800, &returned))
                QVERIFY(qFromLittleEndian<quint32>(extents.constData() + platform::layout::kExtentsHeaderSize + platform::layout::kExtentDiskNumberOffset) != 0);
        }
        platform::DeviceHandle disk;
        QVERIFY(!disk.open("\\\\.\\PhysicalDrive2", 0, 3, 0) || entry == QLatin1String("volume"));
        if (key == QLatin1String("disk") || key == QLatin1String("extentCount")) {
            for (const platform::MountedVolume &mounted : platform::mountedVolumes())
                QVERIFY(mounted.rootPath != QLatin1String("E:\\"));
        }
    }

    void badCommandInputAnsweredAsTheRealCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("workingFolder"); // in the machine folder; empty: outside
        QTest::addColumn<QString>("printed");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("chkdsk on a disk of no size") << QStringLiteral("chkdsk.exe") << QStringList{QStringLiteral("E:"), QStringLiteral("/f")} << QString()
                                                     << QStringLiteral("The type of the file system is RAW.\r\nCHKDSK is not available for RAW drives.\r\n") << 3;
        QTest::newRow("chkdsk, unknown switch") << QStringLiteral("chkdsk.exe") << QStringList{QStringLiteral("D:"), QStringLiteral("/zz")} << QString()
                                                << QStringLiteral("Invalid parameter - /zz\r\n") << 3;
        const QString cannotOpen = QStringLiteral("Cannot open volume for direct access.\r\n");
        QTest::newRow("chkdsk, a path climbing out of the root") << QStringLiteral("chkdsk.exe") << QStringList{QStringLiteral("D:\\..\\..\\")}
                                                                << QString() << cannotOpen << 3;
        QTest::newRow("chkdsk /f, a path climbing out of the root")
            << QStringLiteral("chkdsk.exe") << QStringList{QStringLiteral("D:\\..\\..\\"), QStringLiteral("/f"), QStringLiteral("/r"), QStringLiteral("/x")}
            << QString() << cannotOpen << 3;
        QTest::newRow("chkdsk, a folder of the volume") << QStringLiteral("chkdsk.exe") << QStringList{QStringLiteral("D:\\Users"), QStringLiteral("/f")}
                                                        << QString() << cannotOpen << 3;
        QTest::newRow("chkdsk, a volume name it does not know")
            << QStringLiteral("chkdsk.exe") << QStringList{QStringLiteral("\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\")} << QString()
            << cannotOpen << 3;
        QTest::newRow("chkdsk, the root with its backslash") << QStringLiteral("chkdsk.exe") << QStringList{QStringLiteral("D:\\")} << QString()
                                                             << QStringLiteral("The type of the file system is NTFS.\r\nVolume label is Data.\r\n") << 0;
        QTest::newRow("chkdsk, a switch twice") << QStringLiteral("chkdsk.exe") << QStringList{QStringLiteral("D:"), QStringLiteral("/f"), QStringLiteral("/f")}
                                                << QString() << QStringLiteral("Invalid parameter - /f\r\n") << 3;
        QTest::newRow("chkdsk, a switch twice in two cases")
            << QStringLiteral("chkdsk.exe") << QStringList{QStringLiteral("D:"), QStringLiteral("/x"), QStringLiteral("/r"), QStringLiteral("/X")} << QString()
            << QStringLiteral("Invalid parameter - /X\r\n") << 3;
        QStringList repeated{QStringLiteral("D:")};
        for (int i = 0; i < 5000; ++i)
            repeated << QStringLiteral("/r");
        QTest::newRow("chkdsk, 5000 repeated switches") << QStringLiteral("chkdsk.exe") << repeated << QString()
                                                        << QStringLiteral("Invalid parameter - /r\r\n") << 3;
        QTest::newRow("reg, a switch twice")
            << QStringLiteral("reg") << QStringList{QStringLiteral("add"), QStringLiteral("HKCU\\Software\\Orvane"), QStringLiteral("/f"), QStringLiteral("/f")}
            << QString() << QStringLiteral("ERROR: Invalid syntax.\r\nType \"REG ADD /?\" for usage.\r\n") << 1;
        QTest::newRow("reg, /v twice")
            << QStringLiteral("reg") << QStringList{QStringLiteral("add"), QStringLiteral("HKCU\\Software\\Orvane"), QStringLiteral("/v"), QStringLiteral("A"),
                                                    QStringLiteral("/v"), QStringLiteral("B"), QStringLiteral("/f")}
            << QString() << QStringLiteral("ERROR: Invalid syntax.\r\nType \"REG ADD /?\" for usage.\r\n") << 1;
        QTest::newRow("chkdsk without arguments") << QStringLiteral("chkdsk.exe") << QStringList() << QStringLiteral("drives/D")
                                                  << QStringLiteral("The type of the file system is NTFS.\r\nVolume label is Data.\r\n") << 0;
        QTest::newRow("attrib without arguments") << QStringLiteral("attrib.exe") << QStringList() << QStringLiteral("drives/E/Photos")
                                                  << QStringLiteral("A                    E:\\Photos\\holiday-001.jpg\r\nA                    E:\\Photos\\holiday-002.jpg\r\n") << 0;
    }

    void badCommandInputAnsweredAsTheRealCommands()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, arguments);
        QFETCH(QString, workingFolder);
        QFETCH(QString, printed);
        QFETCH(int, exitCode);
        m_machine->setDiskEntry(2, QStringLiteral("cylinders"), 0);
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workingFolder.isEmpty() ? m_scripts->path() : m_machine->path(workingFolder)));
        const QByteArray profile = contentsOf(m_machine->path(QStringLiteral("machine.json")));
        const SimulatorRun run = runSimulator(command, arguments);
        QDir::setCurrent(previous);
        QVERIFY2(run.output.startsWith(printed), qPrintable(run.output));
        QCOMPARE(run.exitCode, exitCode);
        // A refusal says only that, and changes nothing.
        if (exitCode != 0) {
            QCOMPARE(run.output, printed);
            QCOMPARE(contentsOf(m_machine->path(QStringLiteral("machine.json"))), profile);
        }
        QVERIFY(!run.output.contains(QStringLiteral("18,446,744,073")));
    }

private:
    QScopedPointer<MachineFixture> m_machine;
    QScopedPointer<QTemporaryDir> m_scripts;
    QString m_setScript;
    QString m_clearScript;
};

QTEST_GUILESS_MAIN(TestMachineIntegrity)
#include "tst_machine_integrity.moc"
