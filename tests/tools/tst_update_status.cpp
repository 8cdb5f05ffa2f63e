// The status of each layer of the update switch, read through the simulated
// sc and registry on fixture machines.
#include "machine/machine.h"
#include "machine/registry_hive.h"
#include "platform/registry.h"
#include "support/machine_fixture.h"
#include "tools/update_status.h"
#include "tools/update_switch_job.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace reg = platform::reg;

namespace {

const QString kServices = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\");
const QString kAu = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU");

// A service as the service control manager holds it; `startValue` is its
// registry Start value (-1: none).
struct ServiceSetup
{
    QString state;  // empty: no such service
    QString start;
    int startValue = -1;
    qint64 pendingMs = 0;
    bool changedNow = false;
};

bool setUp(const QString &name, const ServiceSetup &setup)
{
    const bool profiled = host::Machine::updateProfile([&](QJsonObject &profile) {
        QJsonObject services = profile.value(QStringLiteral("services")).toObject();
        if (setup.state.isEmpty()) {
            services.remove(name);
        } else {
            QJsonObject entry{{QStringLiteral("state"), setup.state}, {QStringLiteral("start"), setup.start},
                              {QStringLiteral("pendingMs"), setup.pendingMs}};
            if (setup.changedNow)
                entry.insert(QStringLiteral("changedAt"),
                             QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
            services.insert(name, entry);
        }
        profile.insert(QStringLiteral("services"), services);
    });
    if (!profiled)
        return false;
    if (setup.startValue < 0)
        return host::hive::deleteKey(kServices + name) == reg::kSuccess || !host::hive::keyExists(kServices + name);
    return host::hive::createKey(kServices + name) == reg::kSuccess
        && host::hive::setValue(kServices + name, QStringLiteral("Start"), reg::kTypeDword,
                                platform::registryDword(quint32(setup.startValue)))
               == reg::kSuccess;
}

bool setPolicy(int noAutoUpdate)
{
    if (noAutoUpdate < 0)
        return !host::hive::keyExists(kAu) || host::hive::deleteValue(kAu, QStringLiteral("NoAutoUpdate")) == reg::kSuccess;
    return host::hive::createKey(kAu) == reg::kSuccess
        && host::hive::setValue(kAu, QStringLiteral("NoAutoUpdate"), reg::kTypeDword,
                                platform::registryDword(quint32(noAutoUpdate)))
               == reg::kSuccess;
}

} // namespace

Q_DECLARE_METATYPE(ServiceSetup)

class TestUpdateStatus : public QObject
{
    Q_OBJECT

private slots:
    void layers_data()
    {
        QTest::addColumn<ServiceSetup>("update");
        QTest::addColumn<ServiceSetup>("medic");
        QTest::addColumn<int>("policy");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("startType");
        QTest::addColumn<bool>("medicPresent");
        QTest::addColumn<int>("medicStartType");
        QTest::addColumn<int>("medicStartValue");
        QTest::addColumn<bool>("medicWaits");
        QTest::addColumn<bool>("off");

        const ServiceSetup medicOn{"RUNNING", "demand", 3};
        const ServiceSetup updateOff{"STOPPED", "disabled", 4};
        QTest::newRow("as delivered: everything on")
            << ServiceSetup{"RUNNING", "demand", 3} << medicOn << -1 << 4 << 3 << true << 3 << 3 << false << false;
        QTest::newRow("everything off, Medic disabled in force")
            << updateOff << ServiceSetup{"STOPPED", "disabled", 4} << 1 << 1 << 4 << true << 4 << 4 << false << true;
        // The protected Medic service keeps running with its start type; its
        // Start value is what the next restart applies.
        QTest::newRow("protected Medic: disabled from the next restart")
            << updateOff << ServiceSetup{"RUNNING", "demand", 4} << 1 << 1 << 4 << true << 3 << 4 << true << true;
        QTest::newRow("restart pending the other way: Medic set back to demand")
            << updateOff << ServiceSetup{"STOPPED", "disabled", 3} << 1 << 1 << 4 << true << 4 << 3 << true << false;
        QTest::newRow("stop still pending")
            << ServiceSetup{"STOPPED", "disabled", 4, 600000, true} << ServiceSetup{"STOPPED", "disabled", 4} << 1
            << 3 << 4 << true << 4 << 4 << false << false;
        QTest::newRow("start pending after a repair")
            << ServiceSetup{"RUNNING", "demand", 3, 600000, true} << medicOn << 1 << 2 << 3 << true << 3 << 3 << false
            << false;
        QTest::newRow("policy 0")
            << updateOff << ServiceSetup{"STOPPED", "disabled", 4} << 0 << 1 << 4 << true << 4 << 4 << false << false;
        QTest::newRow("policy absent")
            << updateOff << ServiceSetup{"STOPPED", "disabled", 4} << -1 << 1 << 4 << true << 4 << 4 << false << false;
        QTest::newRow("stopped but still on demand")
            << ServiceSetup{"STOPPED", "demand", 3} << ServiceSetup{"STOPPED", "disabled", 4} << 1 << 1 << 3 << true << 4
            << 4 << false << false;
        QTest::newRow("no Medic service (older Windows)")
            << updateOff << ServiceSetup{} << 1 << 1 << 4 << false << -1 << -1 << false << true;
        QTest::newRow("Medic on") << updateOff << medicOn << 1 << 1 << 4 << true << 3 << 3 << false << false;
    }

    void layers()
    {
        QFETCH(ServiceSetup, update);
        QFETCH(ServiceSetup, medic);
        QFETCH(int, policy);
        MachineFixture machine;
        QVERIFY(machine.isValid());
        QVERIFY(setUp(QStringLiteral("wuauserv"), update));
        QVERIFY(setUp(QStringLiteral("WaaSMedicSvc"), medic));
        QVERIFY(setPolicy(policy));

        const update_status::Layers layers = update_status::read();
        QTEST(layers.serviceState, "state");
        QTEST(layers.serviceStartType, "startType");
        QTEST(layers.medicPresent, "medicPresent");
        QTEST(layers.medicStartType, "medicStartType");
        QTEST(layers.medicStartValue, "medicStartValue");
        QCOMPARE(layers.noAutoUpdate, policy);
        QTEST(layers.medicWaitsForRestart(), "medicWaits");
        QTEST(layers.updatesOff(), "off");
        QCOMPARE(machine.loggedCommands(),
                 QStringList({"sc query wuauserv", "sc qc wuauserv", "sc qc WaaSMedicSvc"}));
    }

    // Without sc nothing is known of the services; the registry still answers.
    void noServiceControl()
    {
        MachineFixture machine;
        machine.setProfileEntry(QStringLiteral("faults"),
                                QJsonObject{{QStringLiteral("commandsMissing"), QJsonArray{QStringLiteral("sc")}}});
        QVERIFY(setPolicy(1));
        const update_status::Layers layers = update_status::read();
        QCOMPARE(layers.serviceState, int(update_switch::NoAnswer));
        QCOMPARE(layers.serviceStartType, -1);
        QCOMPARE(layers.noAutoUpdate, 1);
        QCOMPARE(layers.medicStartValue, 3);
        QVERIFY(layers.medicPresent);
        QVERIFY(!layers.updatesOff());
    }

    // The periodic look asks sc once; the start types come from the registry.
    void lookAsksOnce()
    {
        MachineFixture machine;
        QVERIFY(setUp(QStringLiteral("wuauserv"), ServiceSetup{"STOPPED", "disabled", 4}));
        QVERIFY(setUp(QStringLiteral("WaaSMedicSvc"), ServiceSetup{"RUNNING", "demand", 4}));
        QVERIFY(setPolicy(1));
        const update_status::Layers layers = update_status::look();
        QCOMPARE(machine.loggedCommands(), QStringList{"sc query wuauserv"});
        QCOMPARE(layers.serviceState, int(update_switch::Stopped));
        QCOMPARE(layers.serviceStartType, 4);
        QCOMPARE(layers.medicStartValue, 4);
        QVERIFY(layers.updatesOff());
    }

    void startTypeReadByNumber_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("start");
        QTest::newRow("English") << "[SC] QueryServiceConfig SUCCESS\n\nSERVICE_NAME: wuauserv\n"
                                    "        TYPE               : 20  WIN32_SHARE_PROCESS \n"
                                    "        START_TYPE         : 4   DISABLED\n"
                                    "        ERROR_CONTROL      : 1   NORMAL\n" << 4;
        QTest::newRow("translated words") << "SERVICE_NAME: wuauserv\n  TYP : 20  WIN32_SHARE_PROCESS\n"
                                             "  STARTTYP : 2   AUTOMATISCH\n" << 2;
        QTest::newRow("out of range") << "SERVICE_NAME: x\n TYPE : 20  W\n START_TYPE : 7   ODD\n" << -1;
        QTest::newRow("failure") << "[SC] OpenService FAILED 1060:\n\nThe specified service does not exist.\n" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void startTypeReadByNumber()
    {
        QFETCH(QString, output);
        QTEST(update_switch::parseStartType(output), "start");
    }
};

QTEST_GUILESS_MAIN(TestUpdateStatus)
#include "tst_update_status.moc"
