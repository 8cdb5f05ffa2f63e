// The Linux stand-in of the platform layer against simulated machines.
#include "machine/machine.h"
#include "machine/registry_hive.h"
#include "platform/admin.h"
#include "platform/registry.h"
#include "platform/single_instance.h"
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
