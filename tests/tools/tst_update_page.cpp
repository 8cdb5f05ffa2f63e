// The System Update Management page on simulated machines, with the
// simulated sc, net and registry.
#include "page_test_support.h"

#include "machine/machine.h"
#include "machine/registry_hive.h"
#include "platform/registry.h"
#include "support/dialog_answerer.h"
#include "support/event_log.h"
#include "support/machine_fixture.h"
#include "tools/disable_update_widget.h"
#include "tools/update_switch_job.h"
#include "widgets/message_box.h"
#include "widgets/wait_button.h"

#include <QJsonArray>
#include <QLabel>
#include <QtTest>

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
        const QStringList bothChecks{"sc query wuauserv", "sc query wuauserv"};
        QCOMPARE(page_test::loggedCommands(), state.isEmpty() ? QStringList() : bothChecks);
    }

    // A state report cut at the runner's output bound is not read: the
    // service counts as running, and no switch counts as reached on it.
    void stateReportPastTheOutputBoundIsNotRead_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<qint64>("outputLimit");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("known");
        QTest::newRow("STOPPED, whole report") << "STOPPED" << OutputCapture::kDefaultLimitBytes << false << true;
        QTest::newRow("STOPPED, report past the bound") << "STOPPED" << 16LL << true << false;
        QTest::newRow("RUNNING, report past the bound") << "RUNNING" << 16LL << true << false;
    }

    void stateReportPastTheOutputBoundIsNotRead()
    {
        QFETCH(QString, state);
        QFETCH(qint64, outputLimit);
        QFETCH(bool, known);
        MachineFixture machine;
        setService(QStringLiteral("wuauserv"), state, QStringLiteral("demand"));

        runner::CommandWaits waits;
        waits.outputLimitBytes = outputLimit;
        bool reportRead = !known; // the call must set it
        QTEST(update_switch::isUpdateServiceRunning(waits, &reportRead), "running");
        QCOMPARE(reportRead, known);

        for (const auto direction : {update_switch::Direction::SwitchOff, update_switch::Direction::SwitchOn}) {
            update_switch::Outcome outcome;
            outcome.ran = true;
            outcome.direction = direction;
            outcome.runningAfter = direction == update_switch::Direction::SwitchOn;
            outcome.stateKnown = reportRead;
            QCOMPARE(outcome.reached(), known);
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

        QTest::newRow("switch off") << "RUNNING" << "demand" << "Disable" << 4u << 1u << 1u << kSwitchOffCommands
                                    << "STOPPED" << "disabled" << "Enable" << "Automatic Updates have been disabled."
                                    << QList<QJsonObject>{
                                           eventOf("SystemUpdateManagerment", "Click_Disable"),
                                           eventOf("SystemUpdateManagerment", "Result_Disable",
                                                   "{\"Disableresult\": \"Success\"}"),
                                           eventOf("UpdateCompleted", "Click_OK")};
        QTest::newRow("switch on") << "STOPPED" << "disabled" << "Enable" << 2u << 0u << 3u << kSwitchOnCommands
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
        setService(QStringLiteral("wuauserv"), stateBefore, startBefore);
        setService(QStringLiteral("WaaSMedicSvc"), stateBefore, startBefore);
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
        // The check at construction, the three commands, the check after.
        QCOMPARE(page_test::loggedCommands(),
                 QStringList{"sc query wuauserv"} + commands + QStringList{"sc query wuauserv"});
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

    // The page then offers the other direction, which undoes the first.
    void switchOffThenOn()
    {
        MachineFixture machine;
        Page page;
        QVERIFY(page.waitForState());
        DialogAnswerer answerer;
        page_test::press(page.button());
        QCOMPARE(page.caption(), QStringLiteral("Enable"));
        page_test::press(page.button());
        QCOMPARE(page.caption(), QStringLiteral("Disable"));
        QCOMPARE(service(QStringLiteral("wuauserv")).value(QStringLiteral("state")).toString(), QStringLiteral("RUNNING"));
        QVERIFY(isDword(kAu, QStringLiteral("NoAutoUpdate"), 0));
        QVERIFY(isDword(kAu, QStringLiteral("AUOptions"), 3));
        QVERIFY(isDword(kMedic, QStringLiteral("Start"), 2));
        QCOMPARE(answerer.dialogs().size(), 2);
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

        QTest::newRow("the service ignores the stop")
            << "RUNNING" << "servicesIgnoreStop" << "Disable" << "{\"Disableresult\": \"Null\"}"
            << "Automatic Updates Still On" << "Automatic Updates could not be disabled." << "./res/ico_info.png";
        QTest::newRow("no answer after a switch-off counts as running")
            << "RUNNING" << "commandsMissing" << "Disable" << "{\"Disableresult\": \"Null\"}"
            << "Automatic Updates Still On" << "Automatic Updates could not be disabled." << "./res/ico_info.png";
        QTest::newRow("no answer after a switch-on counts as running")
            << "STOPPED" << "commandsMissing" << "Disable" << "{\"Enableresult\": \"Success\"}"
            << "Operation Completed" << "Automatic Updates have been enabled." << "./res/ico_success.png";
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
        // Only the box of a switch that worked reports its "OK".
        QCOMPARE(log.withActivity(QStringLiteral("Click_OK")).size(), icon.contains(QLatin1String("success")) ? 1 : 0);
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

    // The switch goes on after a refused policy write, and is judged as
    // any other.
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
        QCOMPARE(page_test::loggedCommands().mid(1, 3), kSwitchOffCommands);
        QCOMPARE(page.caption(), QStringLiteral("Enable"));
        QCOMPARE(log.withActivity(QStringLiteral("Result_Disable")),
                 QList<QJsonObject>{eventOf("SystemUpdateManagerment", "Result_Disable", "{\"Disableresult\": \"Success\"}")});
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
};

QTEST_MAIN(TestUpdatePage)
#include "tst_update_page.moc"
