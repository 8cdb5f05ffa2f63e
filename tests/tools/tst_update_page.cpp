// The System Update Management page on simulated machines, with the
// simulated sc, net and registry.
#include "page_test_support.h"

#include "machine/machine.h"
#include "machine/registry_hive.h"
#include "platform/registry.h"
#include "support/dialog_answerer.h"
#include "tools/page_parts.h"
#include "platform/operation_lock.h"
#include "support/event_log.h"
#include "support/machine_fixture.h"
#include "support/simulator_run.h"
#include "tools/disable_update_widget.h"
#include "tools/update_choice.h"
#include "tools/update_status.h"
#include "tools/update_switch_job.h"
#include "widgets/message_box.h"
#include "widgets/wait_button.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <atomic>

namespace reg = platform::reg;

namespace {

const QString kMachine = QStringLiteral("HKEY_LOCAL_MACHINE\\");
const QString kWindowsPolicies = QStringLiteral("SOFTWARE\\Policies\\Microsoft\\Windows");
const QString kWindowsUpdate = kWindowsPolicies + QStringLiteral("\\WindowsUpdate");
const QString kAu = kWindowsUpdate + QStringLiteral("\\AU");
const QString kMedic = QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\WaaSMedicSvc");

// A page inside a window, once its first state check has answered.
struct Page : page_test::PageInWindow<CDisableUpdateWidget>
{
    bool waitForState() const
    {
        return QTest::qWaitFor([this] { return button()->isEnabled(); }, 20000);
    }
};

struct Value
{
    long result = reg::kFileNotFound;
    quint32 type = reg::kTypeNone;
    QByteArray data;
};

Value valueOf(const QString &key, const QString &name)
{
    Value value;
    platform::RegistryKey handle;
    value.result = handle.open(platform::RegistryRoot::LocalMachine, key, reg::kKeyRead);
    if (value.result == reg::kSuccess)
        value.result = handle.queryValue(name, 64, &value.data, &value.type);
    return value;
}

// The value is a REG_DWORD of 4 bytes holding `expected`.
bool isDword(const QString &key, const QString &name, quint32 expected)
{
    const Value value = valueOf(key, name);
    return value.result == reg::kSuccess && value.type == reg::kTypeDword && value.data.size() == 4
        && platform::registryDwordValue(value.data) == expected;
}

// Stored directly in the hive, key and all, whatever the machine refuses.
long putValue(const QString &key, const QString &name, quint32 type, const QByteArray &data)
{
    const long created = host::hive::createKey(kMachine + key);
    return created == reg::kSuccess ? host::hive::setValue(kMachine + key, name, type, data) : created;
}

bool keyExists(const QString &key)
{
    return host::hive::keyExists(kMachine + key);
}

void setService(const QString &name, const QString &state, const QString &start)
{
    QVERIFY(host::Machine::updateProfile([&](QJsonObject &profile) {
        QJsonObject services = profile.value(QStringLiteral("services")).toObject();
        services.insert(name, QJsonObject{{QStringLiteral("state"), state}, {QStringLiteral("start"), start}});
        profile.insert(QStringLiteral("services"), services);
    }));
    // The registry's start value wins over the profile's, as on Windows.
    QCOMPARE(putValue(QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\") + name, QStringLiteral("Start"),
                      reg::kTypeDword, platform::registryDword(start == QLatin1String("disabled") ? 4 : 3)),
             reg::kSuccess);
}

// One member of a service's profile entry.
void setServiceField(const QString &name, const QString &field, const QJsonValue &value)
{
    QVERIFY(host::Machine::updateProfile([&](QJsonObject &profile) {
        QJsonObject services = profile.value(QStringLiteral("services")).toObject();
        QJsonObject entry = services.value(name).toObject();
        entry.insert(field, value);
        services.insert(name, entry);
        profile.insert(QStringLiteral("services"), services);
    }));
}

// The command log with runs of the same line folded into one: the wait for
// the update service asks as often as the clock allows.
QStringList foldedCommands()
{
    QStringList folded;
    for (const QString &command : page_test::loggedCommands()) {
        if (folded.isEmpty() || folded.last() != command)
            folded.append(command);
    }
    return folded;
}

QJsonObject service(const QString &name)
{
    return host::Machine::profile().value(QStringLiteral("services")).toObject().value(name).toObject();
}

void setFault(const QString &fault, const QString &item)
{
    QVERIFY(host::Machine::updateProfile([&](QJsonObject &profile) {
        QJsonObject faults = profile.value(QStringLiteral("faults")).toObject();
        faults.insert(fault, QJsonArray{item});
        profile.insert(QStringLiteral("faults"), faults);
    }));
}

// The icon a result box shows, as an image.
QImage iconOf(QWidget *page)
{
    const QList<CMessageBox *> boxes = page->findChildren<CMessageBox *>();
    if (boxes.isEmpty())
        return {};
    for (QLabel *label : boxes.last()->findChildren<QLabel *>()) {
        const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
        if (!pixmap.isNull())
            return pixmap.toImage();
    }
    return {};
}

QImage iconFile(const char *path)
{
    return QPixmap(QString::fromLatin1(path)).toImage();
}

const QStringList kSwitchOffCommands{"sc config wuauserv start= disabled", "sc stop wuauserv", "net stop WaaSMedicSvc"};
const QStringList kSwitchOnCommands{"sc config wuauserv start= auto", "sc start wuauserv", "net start WaaSMedicSvc"};
// After a switch-off: the wait for the update service, then one look at the
// repair service.
const QStringList kChecksAfterOff{"sc query wuauserv", "sc query WaaSMedicSvc"};
const QStringList kChecksAfterOn{"sc query wuauserv"};
// The status list, read when the page is built and after every operation.
const QStringList kStatusRead{"sc query wuauserv", "sc qc wuauserv", "sc qc WaaSMedicSvc"};

// Runs of the same line folded into one, as foldedCommands() does.
QStringList folded(const QStringList &commands)
{
    QStringList result;
    for (const QString &command : commands) {
        if (result.isEmpty() || result.last() != command)
            result.append(command);
    }
    return result;
}

const QString kDisabled = QStringLiteral("Automatic Updates have been disabled.");
const QString kMedicAtRestart = QStringLiteral("\nUpdate Medic stops at the next restart.");
const QString kMaySwitchBack = QStringLiteral("\nWindows may switch updates back on.");

// Short bounds for a service that never settles; nothing is timed by them.
update_switch::Waits shortWaits()
{
    update_switch::Waits waits;
    waits.settleMs = 1500;
    waits.lookMs = 200;
    return waits;
}


const QString kProgramKey = QStringLiteral("SOFTWARE\\Orvane Tandry");
const QString kReverted = QStringLiteral("Windows switched automatic updates back on");

QString textValue(const QString &key, const QString &name)
{
    const Value value = valueOf(key, name);
    return value.result == reg::kSuccess && value.type == reg::kTypeSz ? platform::registryTextValue(value.data)
                                                                       : QString();
}

QLabel *labelNamed(QWidget *page, const QString &name)
{
    return page->findChild<QLabel *>(name);
}

// The status list as shown: "text | mark" per line.
QStringList shownStatus(QWidget *page)
{
    QStringList lines;
    for (int i = 0; i < 3; ++i)
        lines.append(labelNamed(page, QStringLiteral("statusText%1").arg(i))->text() + QStringLiteral(" | ")
                     + labelNamed(page, QStringLiteral("statusMark%1").arg(i))->text());
    return lines;
}

QTimer *hourlyTimer(QWidget *page)
{
    return page->findChild<QTimer *>(QStringLiteral("updateCheckTimer"));
}

// The hourly timer's time has come, without waiting an hour.
void fireHourlyCheck(QWidget *page)
{
    QVERIFY(QMetaObject::invokeMethod(hourlyTimer(page), "timeout"));
}

// Updates switched off by the user, quickly: the update service stops at
// once, the protected repair service keeps running with its Start value 4.
void switchedOffByTheUser()
{
    setService(QStringLiteral("wuauserv"), QStringLiteral("RUNNING"), QStringLiteral("demand"));
    const update_switch::Outcome outcome = update_switch::run(update_switch::Direction::SwitchOff, shortWaits());
    QVERIFY(outcome.reached());
    QCOMPARE(textValue(kProgramKey, QStringLiteral("UpdatesChoice")), QStringLiteral("off"));
}

// Windows switches the update service back on: the repair service's time
// has come, or a restart with the repair service set back to demand.
void windowsSwitchesBack(const QString &cause)
{
    if (cause == QLatin1String("Medic repair")) {
        setServiceField(QStringLiteral("WaaSMedicSvc"), QStringLiteral("repairAfterMs"), 0);
        return;
    }
    QCOMPARE(putValue(kMedic, QStringLiteral("Start"), reg::kTypeDword, platform::registryDword(3)), reg::kSuccess);
    const SimulatorRun restart = runSimulator(QStringLiteral("shutdown.exe"), {QStringLiteral("/r")});
    QCOMPARE(restart.exitCode, 0);
}

// Waits until the page's reads and checks have answered.
bool settled(Page &page)
{
    return page.waitForState() && QTest::qWaitFor([&] { return !page.page->isCheckRunning(); }, 30000);
}

} // namespace

class TestUpdatePage : public QObject
{
    Q_OBJECT

private slots:
    // The first check chooses the caption; until it answers the button
    // waits and the progress line says so.
    void stateAtConstruction_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("caption");
        QTest::newRow("RUNNING") << "RUNNING" << true << "Disable";
        QTest::newRow("STOPPED") << "STOPPED" << false << "Enable";
        QTest::newRow("no output: sc cannot start") << "" << true << "Disable";
    }

    void stateAtConstruction()
    {
        QFETCH(QString, state);
        QFETCH(bool, running);
        QFETCH(QString, caption);
        MachineFixture machine;
        if (state.isEmpty())
            setFault(QStringLiteral("commandsMissing"), QStringLiteral("sc"));
        else
            setService(QStringLiteral("wuauserv"), state, QStringLiteral("demand"));

        QCOMPARE(update_switch::isUpdateServiceRunning(), running);

        Page page;
        QVERIFY(!page.button()->isEnabled());
        QVERIFY(page.progressLine()->isVisibleTo(page.page));
        QVERIFY(page.waitForState());
        QCOMPARE(page.caption(), caption);
        QVERIFY(page.progressLine()->isHidden());
        const QStringList bothChecks = QStringList{"sc query wuauserv"} + kStatusRead;
        QCOMPARE(page_test::loggedCommands(), state.isEmpty() ? QStringList() : bothChecks);
    }

    // A state report cut at the runner's output bound is not read: it is no
    // answer, so the service counts as running and a switch-off as not done.
    void stateReportPastTheOutputBoundIsNotRead_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<qint64>("outputLimit");
        QTest::addColumn<int>("stateNumber");
        QTest::newRow("STOPPED, whole report") << "STOPPED" << OutputCapture::kDefaultLimitBytes
                                               << int(update_switch::Stopped);
        QTest::newRow("STOPPED, report past the bound") << "STOPPED" << 16LL << int(update_switch::NoAnswer);
        QTest::newRow("RUNNING, report past the bound") << "RUNNING" << 16LL << int(update_switch::NoAnswer);
    }

    void stateReportPastTheOutputBoundIsNotRead()
    {
        QFETCH(QString, state);
        QFETCH(qint64, outputLimit);
        QFETCH(int, stateNumber);
        MachineFixture machine;
        setService(QStringLiteral("wuauserv"), state, QStringLiteral("demand"));

        runner::CommandWaits waits;
        waits.outputLimitBytes = outputLimit;
        QCOMPARE(update_switch::updateServiceState(waits), stateNumber);
        QCOMPARE(update_switch::isUpdateServiceRunning(waits), stateNumber != update_switch::Stopped);

        for (const auto direction : {update_switch::Direction::SwitchOff, update_switch::Direction::SwitchOn}) {
            update_switch::Outcome outcome;
            outcome.ran = true;
            outcome.direction = direction;
            outcome.stateAfter = stateNumber;
            outcome.runningAfter = stateNumber != update_switch::Stopped;
            outcome.startTypeSet = true;
            outcome.policyWritten = true;
            QCOMPARE(outcome.reached(), outcome.runningAfter == (direction == update_switch::Direction::SwitchOn));
        }
    }

    // Both directions from a machine in the matching state: the registry
    // values, the commands in order, the services, the caption, the box
    // and the events.
    void switches_data()
    {
        QTest::addColumn<QString>("stateBefore");
        QTest::addColumn<QString>("startBefore");
        QTest::addColumn<QString>("captionBefore");
        QTest::addColumn<quint32>("medicStart");
        QTest::addColumn<quint32>("noAutoUpdate");
        QTest::addColumn<quint32>("auOptions");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("stateAfter");
        QTest::addColumn<QString>("startAfter");
        QTest::addColumn<QString>("captionAfter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<QJsonObject>>("events");

        QTest::newRow("switch off") << "RUNNING" << "demand" << "Disable" << 4u << 1u << 1u
                                    << kSwitchOffCommands + kChecksAfterOff
                                    << "STOPPED" << "disabled" << "Enable" << "Automatic Updates have been disabled."
                                    << QList<QJsonObject>{
                                           eventOf("SystemUpdateManagerment", "Click_Disable"),
                                           eventOf("SystemUpdateManagerment", "Result_Disable",
                                                   "{\"Disableresult\": \"Success\"}"),
                                           eventOf("UpdateCompleted", "Click_OK")};
        QTest::newRow("switch on") << "STOPPED" << "disabled" << "Enable" << 2u << 0u << 3u
                                   << kSwitchOnCommands + kChecksAfterOn
                                   << "RUNNING" << "auto" << "Disable" << "Automatic Updates have been enabled."
                                   << QList<QJsonObject>{
                                          eventOf("SystemUpdateManagerment", "Click_Enable"),
                                          eventOf("SystemUpdateManagerment", "Result_Enable",
                                                  "{\"Enableresult\": \"Success\"}"),
                                          eventOf("UpdateCompleted", "Click_OK")};
    }

    void switches()
    {
        QFETCH(QString, stateBefore);
        QFETCH(QString, startBefore);
        QFETCH(QString, captionBefore);
        QFETCH(quint32, medicStart);
        QFETCH(quint32, noAutoUpdate);
        QFETCH(quint32, auOptions);
        QFETCH(QStringList, commands);
        QFETCH(QString, stateAfter);
        QFETCH(QString, startAfter);
        QFETCH(QString, captionAfter);
        QFETCH(QString, message);
        QFETCH(QList<QJsonObject>, events);
        MachineFixture machine;
        EventLog log;
        // Neither service pending nor protected: every command takes at once.
        setService(QStringLiteral("wuauserv"), stateBefore, startBefore);
        setService(QStringLiteral("WaaSMedicSvc"), stateBefore, QStringLiteral("demand"));
        // Slow enough for the progress line to be seen while it works.
        setServiceField(QStringLiteral("wuauserv"), QStringLiteral("pendingMs"), 1000);
        Page page;
        QVERIFY(page.waitForState());
        QCOMPARE(page.caption(), captionBefore);

        DialogAnswerer answerer;
        bool progressShown = false;
        QTimer::singleShot(300, page.page, [&] { progressShown = page.progressLine()->isVisibleTo(page.page); });
        page_test::press(page.button());

        QVERIFY(isDword(kMedic, QStringLiteral("Start"), medicStart));
        QVERIFY(isDword(kAu, QStringLiteral("NoAutoUpdate"), noAutoUpdate));
        QVERIFY(isDword(kAu, QStringLiteral("AUOptions"), auOptions));
        QVERIFY(keyExists(kWindowsUpdate));
        // The status read at construction, the three commands, the checks
        // after, the status read after.
        QCOMPARE(foldedCommands(), folded(kStatusRead + commands + kStatusRead));
        QCOMPARE(service(QStringLiteral("wuauserv")).value(QStringLiteral("state")).toString(), stateAfter);
        QCOMPARE(service(QStringLiteral("wuauserv")).value(QStringLiteral("start")).toString(), startAfter);
        QCOMPARE(service(QStringLiteral("WaaSMedicSvc")).value(QStringLiteral("state")).toString(), stateAfter);

        QCOMPARE(page.caption(), captionAfter);
        QVERIFY(progressShown);
        QVERIFY(page.progressLine()->isHidden());
        QCOMPARE(answerer.dialogs().size(), 1);
        QCOMPARE(answerer.dialogs().first().title, QStringLiteral("Operation Completed"));
        QCOMPARE(answerer.dialogs().first().message, message);
        QCOMPARE(answerer.dialogs().first().buttonText, QStringLiteral("OK"));
        QVERIFY(answerer.dialogs().first().textFits);
        QCOMPARE(iconOf(page.page), iconFile("./res/ico_success.png"));
        QCOMPARE(log.events(), events);
    }

    // The page then offers the other direction, which undoes the first. On
    // the demo machine, as on Windows, the update service takes seconds to
    // stop and to start, and the repair service refuses both: switching off
    // works all the same, with the repair service set to stop at the next
    // restart.
    void switchOffThenOn()
    {
        MachineFixture machine;
        EventLog log;
        Page page;
        QVERIFY(page.waitForState());
        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(page.caption(), QStringLiteral("Enable"));
        QCOMPARE(service(QStringLiteral("wuauserv")).value(QStringLiteral("state")).toString(), QStringLiteral("STOPPED"));
        QVERIFY(!update_switch::isUpdateServiceRunning()); // stopped, no longer on its way
        QCOMPARE(service(QStringLiteral("WaaSMedicSvc")).value(QStringLiteral("state")).toString(), QStringLiteral("RUNNING"));
        QVERIFY(isDword(kMedic, QStringLiteral("Start"), 4));
        QCOMPARE(foldedCommands(), folded(kStatusRead + kSwitchOffCommands + kChecksAfterOff + kStatusRead
                                          + QStringList{"sc query wuauserv"}));

        page_test::press(page.button());
        QCOMPARE(page.caption(), QStringLiteral("Disable"));
        QCOMPARE(service(QStringLiteral("wuauserv")).value(QStringLiteral("state")).toString(), QStringLiteral("RUNNING"));
        QVERIFY(update_switch::updateServiceState() == update_switch::Running);
        QVERIFY(isDword(kAu, QStringLiteral("NoAutoUpdate"), 0));
        QVERIFY(isDword(kAu, QStringLiteral("AUOptions"), 3));
        QVERIFY(isDword(kMedic, QStringLiteral("Start"), 2));
        QCOMPARE(answerer.dialogs().size(), 2);
        QCOMPARE(answerer.dialogs().at(0).title, QStringLiteral("Operation Completed"));
        QCOMPARE(answerer.dialogs().at(0).message, kDisabled + kMedicAtRestart);
        QVERIFY(answerer.dialogs().at(0).textFits);
        QCOMPARE(answerer.dialogs().at(1).message, QStringLiteral("Automatic Updates have been enabled."));
        QCOMPARE(log.withActivity(QStringLiteral("Result_Disable")),
                 QList<QJsonObject>{eventOf("SystemUpdateManagerment", "Result_Disable", "{\"Disableresult\": \"Success\"}")});
        QCOMPARE(log.withActivity(QStringLiteral("Result_Enable")),
                 QList<QJsonObject>{eventOf("SystemUpdateManagerment", "Result_Enable", "{\"Enableresult\": \"Success\"}")});
    }

    // The check after the commands judges the result: the caption shows the
    // real state, and a switch that did not take says so.
    void judgedByTheCheckAfter_data()
    {
        QTest::addColumn<QString>("stateBefore");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("captionAfter");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("icon");

        // The repair service needs no word while the update service runs.
        QTest::newRow("the service ignores the stop")
            << "RUNNING" << "servicesIgnoreStop" << "Disable" << "{\"Disableresult\": \"Null\"}"
            << "Automatic Updates Still On" << "Automatic Updates could not be disabled.\nNot done: stopping the service."
            << "./res/ico_info.png";
        QTest::newRow("no answer after a switch-off counts as running")
            << "RUNNING" << "commandsMissing" << "Disable" << "{\"Disableresult\": \"Null\"}"
            << "Automatic Updates Still On"
            << "Automatic Updates could not be disabled.\nNot done: stopping the service,\nits start type."
            << "./res/ico_info.png";
        // Running by the rule, but without sc its start type was never set.
        QTest::newRow("no answer after a switch-on counts as running")
            << "STOPPED" << "commandsMissing" << "Disable" << "{\"Enableresult\": \"Null\"}"
            << "Automatic Updates Partly On" << "Automatic Updates are partly enabled.\nNot done: its start type."
            << "./res/ico_info.png";
    }

    void judgedByTheCheckAfter()
    {
        QFETCH(QString, stateBefore);
        QFETCH(QString, fault);
        QFETCH(QString, captionAfter);
        QFETCH(QString, result);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, icon);
        MachineFixture machine;
        EventLog log;
        setService(QStringLiteral("wuauserv"), stateBefore, QStringLiteral("demand"));
        Page page;
        page.page->setWaits(shortWaits());
        QVERIFY(page.waitForState());
        setFault(fault, fault == QLatin1String("commandsMissing") ? QStringLiteral("sc") : QStringLiteral("wuauserv"));

        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(page.caption(), captionAfter);
        QCOMPARE(answerer.dialogs().size(), 1);
        QCOMPARE(answerer.dialogs().first().title, title);
        QCOMPARE(answerer.dialogs().first().message, message);
        QCOMPARE(answerer.dialogs().first().buttonText, QStringLiteral("OK"));
        QVERIFY(answerer.dialogs().first().textFits);
        QCOMPARE(iconOf(page.page), iconFile(qPrintable(icon)));
        const QList<QJsonObject> results = log.withActivity(QStringLiteral("Result_Disable"))
                                         + log.withActivity(QStringLiteral("Result_Enable"));
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().value(QStringLiteral("Attribute")).toString(), result);
        // The failure box reports its "OK" as the completed box does.
        QCOMPARE(log.withActivity(QStringLiteral("Click_OK")), QList<QJsonObject>{eventOf("UpdateCompleted", "Click_OK")});
    }

    // A fresh system may lack every policy key: all of them are made.
    void policyKeysCreatedWhereMissing()
    {
        MachineFixture machine;
        for (const QString &key : {kWindowsPolicies, QStringLiteral("SOFTWARE\\Policies\\Microsoft"),
                                   QStringLiteral("SOFTWARE\\Policies")})
            QCOMPARE(host::hive::deleteKey(kMachine + key), reg::kSuccess);
        Page page;
        QVERIFY(page.waitForState());
        DialogAnswerer answerer;
        page_test::press(page.button());
        QVERIFY(isDword(kAu, QStringLiteral("NoAutoUpdate"), 1));
        QVERIFY(isDword(kAu, QStringLiteral("AUOptions"), 1));
        QCOMPARE(host::hive::valueNames(kMachine + kAu), (QStringList{"AUOptions", "NoAutoUpdate"}));
    }

    // A refused write leaves everything that was there before, and takes
    // away the keys the attempt itself made.
    void refusedWriteKeepsWhatExisted_data()
    {
        QTest::addColumn<QString>("denied");
        QTest::addColumn<bool>("updateKeyBefore");
        QTest::addColumn<bool>("auKeyBefore");
        QTest::newRow("AU refused below a WindowsUpdate made for it") << kAu << false << false;
        QTest::newRow("AU refused below an existing WindowsUpdate") << kAu << true << false;
        QTest::newRow("an existing AU refuses changes") << kAu << true << true;
        QTest::newRow("the Windows policy key refuses new keys") << kWindowsPolicies << false << false;
    }

    void refusedWriteKeepsWhatExisted()
    {
        QFETCH(QString, denied);
        QFETCH(bool, updateKeyBefore);
        QFETCH(bool, auKeyBefore);
        MachineFixture machine;
        const QByteArray kept = platform::registryDword(7);
        QCOMPARE(putValue(kWindowsPolicies, QStringLiteral("Other"), reg::kTypeDword, kept),
                 reg::kSuccess);
        if (updateKeyBefore)
            QCOMPARE(putValue(kWindowsUpdate, QStringLiteral("WUServer"), reg::kTypeSz,
                                          platform::registryText(QStringLiteral("http://wsus"))),
                     reg::kSuccess);
        if (auKeyBefore)
            QCOMPARE(putValue(kAu, QStringLiteral("AUOptions"), reg::kTypeDword,
                                          platform::registryDword(4)),
                     reg::kSuccess);
        setFault(QStringLiteral("registryDenied"), kMachine + denied);

        QVERIFY(!update_switch::setUpdatePolicy(1, 1));

        QVERIFY(isDword(kWindowsPolicies, QStringLiteral("Other"), 7));
        QCOMPARE(keyExists(kWindowsUpdate), updateKeyBefore);
        QCOMPARE(keyExists(kAu), auKeyBefore);
        if (updateKeyBefore)
            QCOMPARE(valueOf(kWindowsUpdate, QStringLiteral("WUServer")).data,
                     platform::registryText(QStringLiteral("http://wsus")));
        if (auKeyBefore) {
            QVERIFY(isDword(kAu, QStringLiteral("AUOptions"), 4));
            QCOMPARE(valueOf(kAu, QStringLiteral("NoAutoUpdate")).result, reg::kFileNotFound);
        }
    }

    // The switch goes on after a refused policy write, but is not reported
    // as done: the policy is one of the parts the page promises.
    void refusedPolicyWriteStillSwitches()
    {
        MachineFixture machine;
        EventLog log;
        setFault(QStringLiteral("registryDenied"), kMachine + kAu);
        Page page;
        QVERIFY(page.waitForState());
        DialogAnswerer answerer;
        page_test::press(page.button());
        QVERIFY(!keyExists(kWindowsUpdate));
        QCOMPARE(page_test::loggedCommands().mid(kStatusRead.size(), 3), kSwitchOffCommands);
        QCOMPARE(page.caption(), QStringLiteral("Enable"));
        QCOMPARE(log.withActivity(QStringLiteral("Result_Disable")),
                 QList<QJsonObject>{eventOf("SystemUpdateManagerment", "Result_Disable", "{\"Disableresult\": \"Null\"}")});
        QCOMPARE(answerer.dialogs().size(), 1);
        QVERIFY(answerer.dialogs().first().message.contains(QLatin1String("Not done: the policy.")));
        QVERIFY(answerer.dialogs().first().textFits);
    }

    // What a real Windows 10 or 11 PC does, on the demo machine and on
    // machines made from it: the switch-off judged part by part.
    void realisticMachines_data()
    {
        QTest::addColumn<QString>("machineState");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("updateState");
        QTest::addColumn<QString>("medicState");

        const QString success = QStringLiteral("{\"Disableresult\": \"Success\"}");
        const QString null = QStringLiteral("{\"Disableresult\": \"Null\"}");
        const QString partly = QStringLiteral("Automatic Updates are partly disabled.\n");
        QTest::newRow("the update service stops in 4 s")
            << "demo" << success << "Enable" << "Operation Completed" << kDisabled + kMedicAtRestart << "STOPPED"
            << "RUNNING";
        QTest::newRow("the update service never stops")
            << "never stops" << null << "Disable" << "Automatic Updates Still On"
            << "Automatic Updates could not be disabled.\nNot done: stopping the service." << "STOPPED" << "RUNNING";
        QTest::newRow("the Medic service is protected")
            << "no pending" << success << "Enable" << "Operation Completed" << kDisabled + kMedicAtRestart
            << "STOPPED" << "RUNNING";
        QTest::newRow("the Medic service unprotected")
            << "Medic unprotected" << success << "Enable" << "Operation Completed" << kDisabled << "STOPPED"
            << "STOPPED";
        QTest::newRow("neither the Medic stop nor its Start value")
            << "Medic key denied" << success << "Enable" << "Operation Completed" << kDisabled + kMaySwitchBack
            << "STOPPED" << "RUNNING";
        QTest::newRow("the policy key refuses writing")
            << "policy denied" << null << "Enable" << "Automatic Updates Partly Off"
            << partly + "Not done: the policy." + kMedicAtRestart << "STOPPED" << "RUNNING";
        QTest::newRow("registry.json is not JSON")
            << "hive not JSON" << null << "Enable" << "Automatic Updates Partly Off"
            << partly + "Not done: its start type, the policy." + kMaySwitchBack << "STOPPED" << "RUNNING";
        QTest::newRow("registry.json is a folder")
            << "hive a folder" << null << "Enable" << "Automatic Updates Partly Off"
            << partly + "Not done: its start type, the policy." + kMaySwitchBack << "STOPPED" << "RUNNING";
    }

    void realisticMachines()
    {
        QFETCH(QString, machineState);
        QFETCH(QString, result);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, updateState);
        QFETCH(QString, medicState);
        MachineFixture machine;
        EventLog log;
        if (machineState != QLatin1String("demo"))
            setServiceField(QStringLiteral("wuauserv"), QStringLiteral("pendingMs"), 0);
        if (machineState == QLatin1String("never stops"))
            setFault(QStringLiteral("servicesIgnoreStop"), QStringLiteral("wuauserv"));
        else if (machineState == QLatin1String("Medic unprotected"))
            setServiceField(QStringLiteral("WaaSMedicSvc"), QStringLiteral("protected"), false);
        else if (machineState == QLatin1String("Medic key denied"))
            setFault(QStringLiteral("registryDenied"), kMachine + kMedic);
        else if (machineState == QLatin1String("policy denied"))
            setFault(QStringLiteral("registryDenied"), kMachine + kAu);
        Page page;
        if (machineState == QLatin1String("never stops"))
            page.page->setWaits(shortWaits());
        QVERIFY(page.waitForState());
        // Damaged once the page has read the state, which needs no registry.
        const QString hive = machine.path(QStringLiteral("registry.json"));
        if (machineState == QLatin1String("hive not JSON")) {
            QFile file(hive);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.write("{\"keys\": {") > 0);
        } else if (machineState == QLatin1String("hive a folder")) {
            QVERIFY(QFile::remove(hive));
            QVERIFY(QDir().mkdir(hive));
        }

        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(page.caption(), caption);
        QCOMPARE(answerer.dialogs().size(), 1);
        QCOMPARE(answerer.dialogs().first().title, title);
        QCOMPARE(answerer.dialogs().first().message, message);
        QVERIFY(answerer.dialogs().first().textFits);
        QCOMPARE(log.withActivity(QStringLiteral("Result_Disable")),
                 QList<QJsonObject>{eventOf("SystemUpdateManagerment", "Result_Disable", qPrintable(result))});
        QCOMPARE(service(QStringLiteral("wuauserv")).value(QStringLiteral("state")).toString(), updateState);
        QCOMPARE(service(QStringLiteral("WaaSMedicSvc")).value(QStringLiteral("state")).toString(), medicState);
        QCOMPARE(log.withActivity(QStringLiteral("Click_OK")), QList<QJsonObject>{eventOf("UpdateCompleted", "Click_OK")});
    }

    // The judging, on plain values: "Success" needs the service, its start
    // type and the policy; the repair service never decides it.
    void outcomeJudgedPartByPart_data()
    {
        using Part = update_switch::Outcome::Part;
        using Medic = update_switch::Outcome::Medic;
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<int>("stateAfter");
        QTest::addColumn<bool>("startTypeSet");
        QTest::addColumn<bool>("policyWritten");
        QTest::addColumn<int>("medic");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<QList<int>>("parts");
        QTest::newRow("off, all parts") << false << 1 << true << true << int(Medic::StopsAtRestart) << true << QList<int>();
        QTest::newRow("off, still stopping") << false << 3 << true << true << int(Medic::Stopped) << false
                                             << QList<int>{int(Part::Service)};
        QTest::newRow("off, no answer") << false << 0 << true << true << int(Medic::Absent) << false
                                        << QList<int>{int(Part::Service)};
        QTest::newRow("off, policy refused") << false << 1 << true << false << int(Medic::Stopped) << false
                                             << QList<int>{int(Part::Policy)};
        QTest::newRow("off, repair service may switch back") << false << 1 << true << true << int(Medic::MaySwitchBack)
                                                             << true << QList<int>();
        QTest::newRow("on, start type and policy missing")
            << true << 4 << false << false << int(Medic::NotJudged) << false
            << QList<int>{int(Part::StartType), int(Part::Policy)};
        QTest::newRow("on, no answer counts as running") << true << 0 << true << true << int(Medic::NotJudged) << true
                                                         << QList<int>();
        QTest::newRow("on, still starting") << true << 2 << true << true << int(Medic::NotJudged) << true << QList<int>();
        QTest::newRow("on, stopped") << true << 1 << true << true << int(Medic::NotJudged) << false
                                     << QList<int>{int(Part::Service)};
    }

    void outcomeJudgedPartByPart()
    {
        QFETCH(bool, switchOn);
        QFETCH(int, stateAfter);
        QFETCH(bool, startTypeSet);
        QFETCH(bool, policyWritten);
        QFETCH(int, medic);
        QFETCH(bool, reached);
        QFETCH(QList<int>, parts);
        update_switch::Outcome outcome;
        outcome.ran = true;
        outcome.direction = switchOn ? update_switch::Direction::SwitchOn : update_switch::Direction::SwitchOff;
        outcome.stateAfter = stateAfter;
        outcome.runningAfter = stateAfter != update_switch::Stopped;
        outcome.startTypeSet = startTypeSet;
        outcome.policyWritten = policyWritten;
        outcome.medic = update_switch::Outcome::Medic(medic);
        QCOMPARE(outcome.reached(), reached);
        QList<int> notTaken;
        for (update_switch::Outcome::Part part : outcome.partsNotTaken())
            notTaken.append(int(part));
        QCOMPARE(notTaken, parts);
        outcome.ran = false;
        QVERIFY(!outcome.reached());
    }

    // The state by its number, whatever words a translated sc uses.
    void stateReadByNumber_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("state");
        const QString block = QStringLiteral(
            "\r\nSERVICE_NAME: wuauserv \r\n"
            "        TYPE               : 20  WIN32_SHARE_PROCESS  \r\n"
            "        STATE              : %1 \r\n"
            "        WIN32_EXIT_CODE    : 0  (0x0)\r\n"
            "        SERVICE_EXIT_CODE  : 0  (0x0)\r\n"
            "        CHECKPOINT         : 0x0\r\n"
            "        WAIT_HINT          : 0x0\r\n");
        QTest::newRow("stopped") << block.arg(QStringLiteral("1  STOPPED")) << 1;
        QTest::newRow("start pending") << block.arg(QStringLiteral("2  START_PENDING")) << 2;
        QTest::newRow("stop pending") << block.arg(QStringLiteral("3  STOP_PENDING")) << 3;
        QTest::newRow("running") << block.arg(QStringLiteral("4  RUNNING")) << 4;
        QTest::newRow("paused") << block.arg(QStringLiteral("7  PAUSED")) << 7;
        QTest::newRow("other words, same number")
            << QStringLiteral("\r\nDIENSTNAME: wuauserv\r\n        TYP                : 20  WIN32_SHARE_PROCESS\r\n"
                              "        STATUS             : 1  ANGEHALTEN\r\n"
                              "        WIN32_BEENDIGUNGSCODE : 0  (0x0)\r\n")
            << 1;
        QTest::newRow("a running service whose words say STOPPED elsewhere")
            << block.arg(QStringLiteral("4  RUNNING")) + QStringLiteral("        DISPLAY: STOPPED\r\n") << 4;
        QTest::newRow("no such service")
            << QStringLiteral("[SC] EnumQueryServicesStatus:OpenService FAILED 1060:\r\n\r\n"
                              "The specified service does not exist as an installed service.\r\n\r\n")
            << 0;
        QTest::newRow("no output") << QString() << 0;
        QTest::newRow("a number out of range") << block.arg(QStringLiteral("9  UNKNOWN")) << 0;
    }

    void stateReadByNumber()
    {
        QFETCH(QString, output);
        QFETCH(int, state);
        QCOMPARE(update_switch::parseServiceState(output), state);
    }

    void closingTheResultReportsClose()
    {
        MachineFixture machine;
        EventLog log;
        Page page;
        QVERIFY(page.waitForState());
        DialogAnswerer answerer(DialogAnswerer::Answer::CloseBox);
        page_test::press(page.button());
        QCOMPARE(log.events().last(), eventOf("UpdateCompleted", "Click_Close"));
        QCOMPARE(log.withActivity(QStringLiteral("Click_OK")), QList<QJsonObject>());
    }
    // Another operation on this PC holds the operation lock: the press runs
    // nothing, says why, and its box reports its "OK" as the others do.
    void busyRunsNothing()
    {
        MachineFixture machine;
        EventLog log;
        Page page;
        QVERIFY(page.waitForState());
        const platform::OperationLock otherOperation;
        QCOMPARE(otherOperation.state(), platform::OperationLock::State::Held);
        const int before = page_test::loggedCommands().size();

        DialogAnswerer answerer;
        page_test::press(page.button());
        // Reads of the state may follow; nothing that changes it.
        for (const QString &command : page_test::loggedCommands().mid(before))
            QVERIFY2(command.startsWith(QLatin1String("sc query ")) || command.startsWith(QLatin1String("sc qc ")),
                     qPrintable(command));
        QCOMPARE(page.caption(), QStringLiteral("Disable"));
        const QString busyBox = page_test::busyBoxProblem(answerer.dialogs());
        QVERIFY2(busyBox.isEmpty(), qPrintable(busyBox));
        QCOMPARE(log.events(), (QList<QJsonObject>{eventOf("SystemUpdateManagerment", "Click_Disable"),
                                                   eventOf("UpdateCompleted", "Click_OK")}));
    }


    // The status list, line by line, on machines in each layer's states.
    void statusList_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("as delivered") << "delivered"
                                      << QStringList{"Update service: running, manual | Not done",
                                                     "Update Medic: manual | Not done",
                                                     "Policy: automatic updates on | Not done"};
        QTest::newRow("stop pending, Medic waits for the restart") << "pending"
            << QStringList{"Update service: stopping, disabled | Not done",
                           "Update Medic: disabled from the next restart | Done",
                           "Policy: automatic updates off | Done"};
        QTest::newRow("everything off, Medic not protected") << "off"
            << QStringList{"Update service: stopped, disabled | Done", "Update Medic: disabled | Done",
                           "Policy: automatic updates off | Done"};
        QTest::newRow("restart pending the other way") << "medic back"
            << QStringList{"Update service: stopped, disabled | Done", "Update Medic: manual from the next restart | Not done",
                           "Policy: automatic updates off | Done"};
    }

    void statusList()
    {
        QFETCH(QString, machine);
        QFETCH(QStringList, lines);
        MachineFixture fixture;
        if (machine != QLatin1String("delivered")) {
            setService(QStringLiteral("wuauserv"), QStringLiteral("STOPPED"), QStringLiteral("disabled"));
            QCOMPARE(putValue(kAu, QStringLiteral("NoAutoUpdate"), reg::kTypeDword, platform::registryDword(1)), reg::kSuccess);
        }
        if (machine == QLatin1String("pending")) {
            setServiceField(QStringLiteral("wuauserv"), QStringLiteral("pendingMs"), 600000);
            setServiceField(QStringLiteral("wuauserv"), QStringLiteral("changedAt"),
                            QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
            QCOMPARE(putValue(kMedic, QStringLiteral("Start"), reg::kTypeDword, platform::registryDword(4)), reg::kSuccess);
        } else if (machine == QLatin1String("off")) {
            setService(QStringLiteral("WaaSMedicSvc"), QStringLiteral("STOPPED"), QStringLiteral("disabled"));
        } else if (machine == QLatin1String("medic back")) {
            setService(QStringLiteral("WaaSMedicSvc"), QStringLiteral("STOPPED"), QStringLiteral("disabled"));
            QCOMPARE(putValue(kMedic, QStringLiteral("Start"), reg::kTypeDword, platform::registryDword(3)), reg::kSuccess);
        }
        Page page;
        QVERIFY(!page.page->findChild<QWidget *>(QStringLiteral("updateStatusList"))->isVisibleTo(page.page));
        QVERIFY(settled(page));
        QVERIFY(page.page->findChild<QWidget *>(QStringLiteral("updateStatusList"))->isVisibleTo(page.page));
        QCOMPARE(shownStatus(page.page), lines);
        // Nothing was chosen: no reversal to tell.
        QVERIFY(labelNamed(page.page, QStringLiteral("reversalLine"))->isHidden());
    }

    // After each operation: the list read again, and the choice with its time.
    void choiceRememberedAfterEachOperation()
    {
        MachineFixture machine;
        setService(QStringLiteral("wuauserv"), QStringLiteral("RUNNING"), QStringLiteral("demand"));
        Page page;
        QVERIFY(settled(page));
        QVERIFY(!keyExists(kProgramKey));
        DialogAnswerer answerer;
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        page_test::press(page.button());
        QCOMPARE(textValue(kProgramKey, QStringLiteral("UpdatesChoice")), QStringLiteral("off"));
        const QString time = textValue(kProgramKey, QStringLiteral("UpdatesChoiceTime"));
        QVERIFY2(time.endsWith(QLatin1Char('Z')), qPrintable(time));
        const QDateTime at = QDateTime::fromString(time, Qt::ISODate);
        QVERIFY(at.isValid());
        QVERIFY(at >= before && at <= QDateTime::currentDateTimeUtc().addSecs(1));
        QCOMPARE(shownStatus(page.page).first(), QStringLiteral("Update service: stopped, disabled | Done"));

        page_test::press(page.button());
        QCOMPARE(textValue(kProgramKey, QStringLiteral("UpdatesChoice")), QStringLiteral("on"));
        QCOMPARE(shownStatus(page.page).first(), QStringLiteral("Update service: running, automatic | Not done"));
        QCOMPARE(answerer.dialogs().size(), 2);
    }

    // A reversal, by the repair service or by a restart, noticed at start-up,
    // at "Show" or by the hourly check: one line, one notification, one
    // event, however often it is checked afterwards.
    void reversalToldOnce_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("noticed");
        for (const char *cause : {"Medic repair", "restart"}) {
            for (const char *noticed : {"start-up", "Show", "hourly"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(cause), QLatin1String(noticed))))
                    << QString::fromLatin1(cause) << QString::fromLatin1(noticed);
        }
    }

    void reversalToldOnce()
    {
        QFETCH(QString, cause);
        QFETCH(QString, noticed);
        MachineFixture machine;
        switchedOffByTheUser();
        EventLog log;
        QScopedPointer<Page> page;
        QScopedPointer<QSignalSpy> notices;
        const auto startPage = [&] {
            page.reset(new Page);
            notices.reset(new QSignalSpy(page->page, SIGNAL(sigNotify(QString, QString))));
        };
        if (noticed != QLatin1String("start-up")) {
            startPage();
            QVERIFY(settled(*page));
            QVERIFY(labelNamed(page->page, QStringLiteral("reversalLine"))->isHidden());
            QCOMPARE(page->caption(), QStringLiteral("Enable"));
        }
        windowsSwitchesBack(cause);
        if (noticed == QLatin1String("start-up"))
            startPage();
        else if (noticed == QLatin1String("Show"))
            page->page->refreshStatus();
        else
            fireHourlyCheck(page->page);
        QVERIFY(settled(*page));

        QLabel *line = labelNamed(page->page, QStringLiteral("reversalLine"));
        QVERIFY(!line->isHidden());
        QVERIFY2(line->text().contains(QLatin1String("the update service runs")), qPrintable(line->text()));
        QVERIFY(line->text().contains(QLatin1String("\"Disable\" switches them off again.")));
        QCOMPARE(page->caption(), QStringLiteral("Disable"));
        QCOMPARE(shownStatus(page->page).first(), QStringLiteral("Update service: running, manual | Not done"));
        QCOMPARE(notices->count(), 1);
        QCOMPARE(notices->first().first().toString(), kReverted);
        QCOMPARE(log.withActivity(QStringLiteral("Info_Reverted")),
                 QList<QJsonObject>{eventOf("SystemUpdateManagerment", "Info_Reverted")});

        // Checked again, and by a program started afresh: still told once.
        page->page->refreshStatus();
        QVERIFY(settled(*page));
        fireHourlyCheck(page->page);
        QVERIFY(settled(*page));
        QCOMPARE(notices->count(), 1);
        startPage();
        QVERIFY(settled(*page));
        QVERIFY(!labelNamed(page->page, QStringLiteral("reversalLine"))->isHidden());
        QCOMPARE(notices->count(), 0);
        QCOMPARE(log.withActivity(QStringLiteral("Info_Reverted")).size(), 1);
        QCOMPARE(log.withActivity(QStringLiteral("Click_Disable")).size(), 0); // not kept off: nothing acted
    }

    // The hourly check asks sc once; its timer is the page's only one.
    void hourlyCheckIsOneQuery()
    {
        MachineFixture machine;
        switchedOffByTheUser();
        Page page;
        QVERIFY(settled(page));
        QTimer *timer = hourlyTimer(page.page);
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 60 * 60 * 1000);
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(page.page->findChildren<QTimer *>().size(), 1);
        const int before = page_test::loggedCommands().size();
        fireHourlyCheck(page.page);
        QVERIFY(settled(page));
        QCOMPARE(page_test::loggedCommands().mid(before), QStringList{"sc query wuauserv"});
    }

    // "Keep automatic updates off": off by default, remembered, and then the
    // switch-off runs again by itself, once per check, with its own events.
    void keepOffReapplies()
    {
        MachineFixture machine;
        switchedOffByTheUser();
        Page page;
        QVERIFY(settled(page));
        QCheckBox *box = page.page->findChild<QCheckBox *>();
        QCOMPARE(box->text(), QStringLiteral("Keep automatic updates off"));
        QVERIFY(!box->isChecked());
        box->setChecked(true);
        QVERIFY(isDword(kProgramKey, QStringLiteral("KeepUpdatesOff"), 1));
        EventLog log;
        QSignalSpy notices(page.page, SIGNAL(sigNotify(QString, QString)));
        windowsSwitchesBack(QStringLiteral("Medic repair"));
        update_status::look(); // the repair is done now; from here it waits again
        setServiceField(QStringLiteral("WaaSMedicSvc"), QStringLiteral("repairAfterMs"), 3600000);

        fireHourlyCheck(page.page);
        QVERIFY(settled(page));
        QCOMPARE(service(QStringLiteral("wuauserv")).value(QStringLiteral("start")).toString(), QStringLiteral("disabled"));
        QVERIFY(update_status::read().updatesOff());
        QCOMPARE(page.caption(), QStringLiteral("Enable"));
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.first().at(0).toString(), kReverted);
        QCOMPARE(notices.first().at(1).toString(), QStringLiteral("Orvane Tandry switched them off again."));
        QCOMPARE(page_test::withoutUsbReports(log.events()),
                 (QList<QJsonObject>{eventOf("SystemUpdateManagerment", "Info_Reverted"),
                                     eventOf("SystemUpdateManagerment", "Click_Disable"),
                                     eventOf("SystemUpdateManagerment", "Result_Disable", "{\"Disableresult\": \"Success\"}")}));
        QCOMPARE(shownStatus(page.page).first(), QStringLiteral("Update service: stopped, disabled | Done"));

        // Off again: the next check does nothing.
        fireHourlyCheck(page.page);
        QVERIFY(settled(page));
        QCOMPARE(log.withActivity(QStringLiteral("Click_Disable")).size(), 1);
        QCOMPARE(notices.count(), 1);
    }

    // A switch-off that does not take is tried once per check, not in a
    // loop, and the reversal told once.
    void keepOffOncePerCheck()
    {
        MachineFixture machine;
        switchedOffByTheUser();
        QVERIFY(update_choice::setKeepOff(true));
        // The repair service undoes every switch-off at once.
        windowsSwitchesBack(QStringLiteral("Medic repair"));
        EventLog log;
        Page page;
        page.page->setWaits(shortWaits());
        QSignalSpy notices(page.page, SIGNAL(sigNotify(QString, QString)));
        QVERIFY(page.page->findChild<QCheckBox *>()->isChecked());
        QVERIFY(settled(page)); // the check at start-up
        QCOMPARE(log.withActivity(QStringLiteral("Click_Disable")).size(), 1);
        QCOMPARE(log.withActivity(QStringLiteral("Result_Disable")),
                 QList<QJsonObject>{eventOf("SystemUpdateManagerment", "Result_Disable", "{\"Disableresult\": \"Null\"}")});
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.first().at(1).toString(), QStringLiteral("Orvane Tandry could not switch them all off again."));

        fireHourlyCheck(page.page);
        QVERIFY(settled(page));
        QCOMPARE(log.withActivity(QStringLiteral("Click_Disable")).size(), 2);
        QCOMPARE(log.withActivity(QStringLiteral("Info_Reverted")).size(), 1);
        QCOMPARE(notices.count(), 1);
    }

    // Nothing is kept off while the choice is "on", nor while another
    // operation runs.
    void keepOffHoldsBack_data()
    {
        QTest::addColumn<bool>("choiceOn");
        QTest::newRow("choice on") << true;
        QTest::newRow("another operation runs") << false;
    }

    void keepOffHoldsBack()
    {
        QFETCH(bool, choiceOn);
        MachineFixture machine;
        switchedOffByTheUser();
        QVERIFY(update_choice::setKeepOff(true));
        if (choiceOn)
            QVERIFY(update_choice::remember(update_choice::Choice::On));
        Page page;
        QVERIFY(settled(page));
        EventLog log;
        QSignalSpy notices(page.page, SIGNAL(sigNotify(QString, QString)));
        windowsSwitchesBack(QStringLiteral("Medic repair"));
        const int before = page_test::loggedCommands().size();
        if (choiceOn) {
            fireHourlyCheck(page.page);
            QVERIFY(settled(page));
        } else {
            // The check falls due while another page's operation runs.
            std::atomic<bool> release{false};
            CWaitButton other(QStringLiteral("Fix"), nullptr);
            other.setRunFunction(
                [](void *flag) {
                    while (!static_cast<std::atomic<bool> *>(flag)->load())
                        QThread::msleep(5);
                    return 0;
                },
                &release);
            bool ranDuring = true;
            QTimer::singleShot(0, page.page, [&] {
                QVERIFY(CWaitButton::isAnyOperationRunning());
                fireHourlyCheck(page.page);
                page.page->refreshStatus();
                ranDuring = page.page->isCheckRunning();
                release = true;
            });
            page_test::press(&other);
            QVERIFY(!ranDuring);
            QVERIFY(!CWaitButton::isAnyOperationRunning());
        }
        QCOMPARE(page_test::loggedCommands().mid(before).filter(QStringLiteral("config")), QStringList());
        QCOMPARE(log.withActivity(QStringLiteral("Click_Disable")).size(), 0);
        QCOMPARE(notices.count(), 0);
        QCOMPARE(log.withActivity(QStringLiteral("Info_Reverted")).size(), 0);
        if (!choiceOn) {
            // Once the operation is over, the next check acts.
            fireHourlyCheck(page.page);
            QVERIFY(settled(page));
            QCOMPARE(log.withActivity(QStringLiteral("Click_Disable")).size(), 1);
            QCOMPARE(notices.count(), 1);
        }
    }

    // The page tells how keeping updates off lasts across restarts.
    void launchHint()
    {
        MachineFixture machine;
        Page page;
        QLabel *hint = labelNamed(page.page, QStringLiteral("launchHint"));
        QVERIFY(!hint->isHidden());
        QVERIFY(hint->text().contains(QLatin1String("\"Launch automatically at login\"")));
        page.page->setLaunchAtLogin(true);
        QVERIFY(hint->isHidden());
        QVERIFY(settled(page));
    }
};

QTEST_MAIN(TestUpdatePage)
#include "tst_update_page.moc"
