// The Linux stand-in of the platform layer against simulated machines.
#include "machine/machine.h"
#include "machine/registry_hive.h"
#include "platform/admin.h"
#include "platform/registry.h"
#include "platform/single_instance.h"
#include "platform/volume_control.h"
#include "support/machine_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QThread>

#include <unistd.h>
#include <QtTest>

using platform::RegistryKey;
using platform::RegistryRoot;
namespace reg = platform::reg;

class TestHostMachine : public QObject
{
    Q_OBJECT

private slots:
    void demoMachineIsCreatedOnFirstUse()
    {
        QTemporaryDir state;
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        qunsetenv("ORVANE_MACHINE");
        const QString folder = host::Machine::folder();
        QCOMPARE(folder, state.path() + QStringLiteral("/orvane-tandry/demo-machine"));
        const QJsonObject profile = host::Machine::profile();
        QCOMPARE(profile.value(QStringLiteral("volumes")).toArray().size(), 4);
        QVERIFY(QFile::exists(folder + QStringLiteral("/drives/E/Photos/holiday-001.jpg")));
        QCOMPARE(host::Machine::hostPath(QStringLiteral("e:\\Photos\\holiday-001.jpg")),
                 folder + QStringLiteral("/drives/E/Photos/holiday-001.jpg"));
        QCOMPARE(host::Machine::hostPath(QStringLiteral("Q:\\x")), QString());
        QCOMPARE(host::Machine::hostPath(QStringLiteral("E:")), folder + QStringLiteral("/drives/E"));
    }

    void administratorFlag_data()
    {
        QTest::addColumn<QJsonValue>("flag");
        QTest::addColumn<bool>("administrator");
        QTest::newRow("yes") << QJsonValue(true) << true;
        QTest::newRow("no") << QJsonValue(false) << false;
        QTest::newRow("absent: root") << QJsonValue(QJsonValue::Undefined) << (::geteuid() == 0);
    }

    void administratorFlag()
    {
        QFETCH(QJsonValue, flag);
        QFETCH(bool, administrator);
        MachineFixture machine;
        QJsonObject profile = machine.profile();
        if (flag.isUndefined())
            profile.remove(QStringLiteral("administrator"));
        else
            profile.insert(QStringLiteral("administrator"), flag);
        machine.setProfile(profile);
        QCOMPARE(platform::isUserAdministrator(), administrator);
        // Writing below HKEY_LOCAL_MACHINE follows the same answer.
        platform::RegistryKey key;
        QCOMPARE(key.open(RegistryRoot::LocalMachine, QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
                          reg::kKeyReadWrite),
                 administrator ? reg::kSuccess : reg::kAccessDenied);
    }

    void singleInstanceIsPerMachine()
    {
        MachineFixture one;
        QCOMPARE(platform::claimSingleInstance(QStringLiteral("Global\\Test A")), 0ul);
        QCOMPARE(platform::claimSingleInstance(QStringLiteral("Global\\Test A")), platform::kErrorAlreadyExists);
        QCOMPARE(platform::claimSingleInstance(QStringLiteral("Global\\Test B")), 0ul);

        // Another process on the same machine sees it held.
        QProcess flock;
        const QString lockFile = one.path(QStringLiteral("locks"));
        flock.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                           QStringLiteral("for f in '%1'/*.lock; do flock -n \"$f\" true || echo held; done").arg(lockFile)});
        QVERIFY(flock.waitForFinished(10000));
        QCOMPARE(flock.readAllStandardOutput(), QByteArray("held\nheld\n"));

        MachineFixture two;
        QCOMPARE(platform::claimSingleInstance(QStringLiteral("Global\\Test A")), 0ul);
    }

    // A machine folder where no lock file can be made: the instances still
    // see each other (through a lock elsewhere) instead of all running, and
    // none is taken for another user's.
    void singleInstanceWhereTheFolderCannotHoldTheLock()
    {
        MachineFixture machine;
        QFile blocker(machine.path(QStringLiteral("locks")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot create the single-instance lock")));
        QCOMPARE(platform::claimSingleInstance(QStringLiteral("Global\\Test C")), 0ul);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot create the single-instance lock")));
        QCOMPARE(platform::claimSingleInstance(QStringLiteral("Global\\Test C")), platform::kErrorAlreadyExists);
    }

    void registryKeysAndValues()
    {
        MachineFixture machine;
        RegistryKey key;
        const QString policy = QStringLiteral("Software\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU");
        QCOMPARE(key.open(RegistryRoot::LocalMachine, policy, reg::kKeyRead), reg::kFileNotFound);
        QVERIFY(!key.isOpen());

        QCOMPARE(key.create(RegistryRoot::LocalMachine, policy, reg::kKeyAllAccess), reg::kSuccess);
        QVERIFY(key.isOpen());
        QCOMPARE(key.setValue(QStringLiteral("NoAutoUpdate"), reg::kTypeDword, platform::registryDword(1)), reg::kSuccess);
        QCOMPARE(key.setValue(QStringLiteral("AUOptions"), reg::kTypeDword, platform::registryDword(2)), reg::kSuccess);
        key.close();

        // Names are matched without regard to case; the parent was created too.
        QCOMPARE(key.open(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\policies\\Microsoft\\Windows\\WindowsUpdate"),
                          reg::kKeyRead), reg::kSuccess);
        QCOMPARE(key.open(RegistryRoot::LocalMachine, policy.toUpper(), reg::kKeyRead), reg::kSuccess);
        QByteArray data;
        quint32 type = 0;
        QCOMPARE(key.queryValue(QStringLiteral("noautoupdate"), 4, &data, &type), reg::kSuccess);
        QCOMPARE(type, reg::kTypeDword);
        QCOMPARE(platform::registryDwordValue(data), 1u);
        QCOMPARE(key.queryValue(QStringLiteral("AUOptions"), 3, &data, &type), reg::kMoreData);
        QCOMPARE(key.queryValue(QStringLiteral("Missing"), 4, &data, &type), reg::kFileNotFound);
        // A key opened for reading refuses changes.
        QCOMPARE(key.setValue(QStringLiteral("AUOptions"), reg::kTypeDword, platform::registryDword(4)), reg::kAccessDenied);
        key.close();
        QCOMPARE(key.queryValue(QStringLiteral("AUOptions"), 4, &data, &type), reg::kInvalidHandle);

        QCOMPARE(key.open(RegistryRoot::LocalMachine, policy, reg::kKeyReadWrite), reg::kSuccess);
        QCOMPARE(key.deleteValue(QStringLiteral("AUOptions")), reg::kSuccess);
        QCOMPARE(key.deleteValue(QStringLiteral("AUOptions")), reg::kFileNotFound);
        key.close();

        // A key with subkeys is not deleted; leaves first.
        const QString parent = QStringLiteral("Software\\Policies\\Microsoft\\Windows\\WindowsUpdate");
        QCOMPARE(RegistryKey::deleteKey(RegistryRoot::LocalMachine, parent), reg::kAccessDenied);
        QCOMPARE(RegistryKey::deleteKey(RegistryRoot::LocalMachine, policy), reg::kSuccess);
        QCOMPARE(RegistryKey::deleteKey(RegistryRoot::LocalMachine, parent), reg::kSuccess);
        QCOMPARE(RegistryKey::deleteKey(RegistryRoot::LocalMachine, parent), reg::kFileNotFound);
    }

    void writingNeedsAdministratorRights()
    {
        MachineFixture machine;
        machine.setProfileEntry(QStringLiteral("administrator"), false);
        RegistryKey key;
        const QString run = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
        QCOMPARE(key.open(RegistryRoot::LocalMachine, run, reg::kKeyRead), reg::kSuccess);
        QCOMPARE(key.open(RegistryRoot::LocalMachine, run, reg::kKeyReadWrite), reg::kAccessDenied);
        QCOMPARE(key.create(RegistryRoot::LocalMachine, QStringLiteral("Software\\New"), reg::kKeyAllAccess), reg::kAccessDenied);
        QVERIFY(!host::hive::keyExists(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\New")));
        QCOMPARE(key.create(RegistryRoot::CurrentUser, QStringLiteral("Software\\New"), reg::kKeyAllAccess), reg::kSuccess);
    }

    // Making a key needs a parent that takes changes; a create refused
    // half-way keeps the keys it made before the refusal.
    void createBelowAKeyThatRefusesChanges()
    {
        MachineFixture machine;
        const QString policies = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies");
        const QString windows = policies + QStringLiteral("\\Microsoft\\Windows");
        machine.setProfileEntry(QStringLiteral("faults"),
                                QJsonObject{{QStringLiteral("registryDenied"),
                                             QJsonArray{windows, policies + QStringLiteral("\\Half\\Locked")}}});
        RegistryKey key;
        QCOMPARE(key.create(RegistryRoot::LocalMachine, QStringLiteral("Software\\Policies\\Microsoft\\Windows\\New"),
                            reg::kKeyRead),
                 reg::kAccessDenied);
        QVERIFY(!host::hive::keyExists(windows + QStringLiteral("\\New")));
        QCOMPARE(key.create(RegistryRoot::LocalMachine, QStringLiteral("Software\\Policies\\Half\\Locked\\Inner"),
                            reg::kKeyRead),
                 reg::kAccessDenied);
        QVERIFY(!key.isOpen());
        QVERIFY(host::hive::keyExists(policies + QStringLiteral("\\Half")));
        QVERIFY(!host::hive::keyExists(policies + QStringLiteral("\\Half\\Locked")));
    }

    // The disk attribute, the medium and the volume's lock and dismount as
    // the storage stack answers them from the profile. The stick's volume
    // starts mounted read-only on a remountToApply disk, so a dismount that
    // was done shows in what the volume does afterwards.
    void storageStackAnswersFromTheProfile_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("attribute");
        QTest::addColumn<int>("medium");
        QTest::addColumn<int>("dismount");
        QTest::addColumn<bool>("readOnlyAfter");
        using platform::DiskAttribute;
        using platform::Dismount;
        using platform::Medium;
        QTest::newRow("plain stick") << "" << int(DiskAttribute::Writable) << int(Medium::Writable)
                                     << int(Dismount::Done) << false;
        QTest::newRow("read-only attribute") << "readOnly" << int(DiskAttribute::ReadOnly) << int(Medium::Writable)
                                             << int(Dismount::Done) << true;
        QTest::newRow("lock switch") << "writeProtectSwitch" << int(DiskAttribute::Writable)
                                     << int(Medium::WriteProtected) << int(Dismount::Done) << true;
        QTest::newRow("files open on the volume") << "volumeLockFails" << int(DiskAttribute::Writable)
                                                  << int(Medium::Writable) << int(Dismount::InUse) << true;
        QTest::newRow("disk that cannot be opened") << "diskOpenFails" << int(DiskAttribute::Unknown)
                                                    << int(Medium::Unknown) << int(Dismount::Done) << false;
        QTest::newRow("not an administrator") << "user" << int(DiskAttribute::Writable) << int(Medium::Writable)
                                              << int(Dismount::Failed) << true;
    }

    void storageStackAnswersFromTheProfile()
    {
        QFETCH(QString, setup);
        QFETCH(int, attribute);
        QFETCH(int, medium);
        QFETCH(int, dismount);
        QFETCH(bool, readOnlyAfter);
        MachineFixture machine;
        machine.setDiskEntry(2, QStringLiteral("remountToApply"), true);
        machine.setVolumeEntry(QStringLiteral("E:\\"), QStringLiteral("mountedWritable"), false);
        if (setup == QLatin1String("readOnly") || setup == QLatin1String("writeProtectSwitch"))
            machine.setDiskEntry(2, setup, true);
        else if (setup == QLatin1String("volumeLockFails"))
            machine.setProfileEntry(QStringLiteral("faults"), QJsonObject{{setup, QJsonArray{QStringLiteral("e:")}}});
        else if (setup == QLatin1String("diskOpenFails"))
            machine.setProfileEntry(QStringLiteral("faults"), QJsonObject{{setup, QJsonArray{2}}});
        else if (setup == QLatin1String("user"))
            machine.setProfileEntry(QStringLiteral("administrator"), false);
        QVERIFY(host::Machine::isDriveReadOnly(QStringLiteral("E:")));

        QCOMPARE(int(platform::diskReadOnlyAttribute(2)), attribute);
        QCOMPARE(int(platform::mediumWritability(2)), medium);
        QCOMPARE(int(platform::dismountVolume(QStringLiteral("E:"))), dismount);
        QCOMPARE(host::Machine::isDriveReadOnly(QStringLiteral("E:")), readOnlyAfter);
        // No disk 7, no drive Z:.
        QCOMPARE(int(platform::diskReadOnlyAttribute(7)), int(platform::DiskAttribute::Unknown));
        QCOMPARE(int(platform::dismountVolume(QStringLiteral("Z:"))), int(platform::Dismount::Failed));
    }

    void hiveStaysWholeUnderConcurrentWriters()
    {
        MachineFixture machine;
        const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\Load");
        QCOMPARE(host::hive::createKey(key), reg::kSuccess);

        // Threads of this process and a second process write at once.
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-values"), QStringLiteral("p")});
        QList<QThread *> threads;
        for (int t = 0; t < 2; ++t) {
            threads.append(QThread::create([key, t] {
                for (int i = 0; i < 25; ++i)
                    host::hive::setValue(key, QStringLiteral("t%1-%2").arg(t).arg(i), reg::kTypeDword, platform::registryDword(i));
            }));
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            QVERIFY(thread->wait(60000));
            delete thread;
        }
        QVERIFY(other.waitForFinished(60000));
        QCOMPARE(other.exitCode(), 0);
        QCOMPARE(host::hive::valueNames(key).size(), 75);
        QFile file(machine.path(QStringLiteral("registry.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QJsonDocument::fromJson(file.readAll()).isObject());
    }
};

// The concurrent-writer test runs this binary as its second process.
int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--write-values") == 0) {
        const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\Load");
        for (int i = 0; i < 25; ++i) {
            if (host::hive::setValue(key, QStringLiteral("%1-%2").arg(QString::fromLatin1(argv[2])).arg(i),
                                     reg::kTypeDword, platform::registryDword(i)) != reg::kSuccess)
                return 1;
        }
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestHostMachine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_host_machine.moc"
