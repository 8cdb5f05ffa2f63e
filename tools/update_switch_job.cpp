#include "tools/update_switch_job.h"

#include "platform/process_tree.h"
#include "platform/registry.h"
#include "stats/statistics.h"

#include <QStringList>
#include <QThread>

namespace update_switch {

namespace {

using platform::RegistryKey;
using platform::RegistryRoot;
namespace reg = platform::reg;

const char kWindow[] = "SystemUpdateManagerment";

QString policyKeyPath()
{
    return QStringLiteral("Software\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU");
}

struct Settings
{
    const char *clickActivity;
    quint32 medicStart;
    quint32 noAutoUpdate;
    quint32 auOptions;
    const char *commands[3];
    const char *resultActivity;
    const char *success;
    const char *failure;
};

const Settings &settingsFor(Direction direction)
{
    static const Settings off{"Click_Disable", 4, 1, 1,
                              {"sc config wuauserv start= disabled", "sc stop wuauserv", "net stop WaaSMedicSvc"},
                              "Result_Disable", "{\"Disableresult\": \"Success\"}", "{\"Disableresult\": \"Null\"}"};
    static const Settings on{"Click_Enable", 2, 0, 3,
                             {"sc config wuauserv start= auto", "sc start wuauserv", "net start WaaSMedicSvc"},
                             "Result_Enable", "{\"Enableresult\": \"Success\"}", "{\"Enableresult\": \"Null\"}"};
    return direction == Direction::SwitchOn ? on : off;
}

// The keys of `path` that do not exist yet, deepest first: those a create
// of the path makes. A key we may not read exists all the same.
QStringList missingKeys(const QString &path)
{
    QStringList missing;
    QString key = path;
    while (!key.isEmpty()) {
        RegistryKey probe;
        if (probe.open(RegistryRoot::LocalMachine, key, reg::kKeyRead) != reg::kFileNotFound)
            break;
        missing.append(key);
        key = key.left(qMax(key.lastIndexOf(QLatin1Char('\\')), 0));
    }
    return missing;
}

// Only keys that were missing before this attempt, leaves first. A create
// refused half-way may have left some of them behind.
void removeKeys(const QStringList &createdDeepestFirst)
{
    for (const QString &key : createdDeepestFirst)
        RegistryKey::deleteKey(RegistryRoot::LocalMachine, key);
}

// The repair service's start value; its key is only opened, never made.
void setMedicStart(quint32 start)
{
    RegistryKey key;
    if (key.open(RegistryRoot::LocalMachine, QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\WaaSMedicSvc"),
                 reg::kKeyReadWrite) == reg::kSuccess)
        key.setValue(QStringLiteral("Start"), reg::kTypeDword, platform::registryDword(start));
}

} // namespace

bool isUpdateServiceRunning(const runner::CommandWaits &waits, bool *known)
{
    platform::TreeProcess process;
    const runner::CommandOutcome query =
        runner::runOnWithOutcome(process, QByteArrayLiteral("sc query wuauserv"), runner::Prompts::Ignore, waits);
    if (known)
        *known = !query.outputTooLarge;
    return query.outputTooLarge || !query.output.contains(QLatin1String("STOPPED"));
}

bool setUpdatePolicy(quint32 noAutoUpdate, quint32 auOptions)
{
    const QStringList missing = missingKeys(policyKeyPath());
    bool written = false;
    {
        RegistryKey key;
        written = key.create(RegistryRoot::LocalMachine, policyKeyPath(), reg::kKeyReadWrite) == reg::kSuccess
               && key.setValue(QStringLiteral("NoAutoUpdate"), reg::kTypeDword, platform::registryDword(noAutoUpdate))
                      == reg::kSuccess
               && key.setValue(QStringLiteral("AUOptions"), reg::kTypeDword, platform::registryDword(auOptions))
                      == reg::kSuccess;
    } // closed before its keys may go
    if (!written)
        removeKeys(missing);
    return written;
}

Outcome run(Direction direction)
{
    const Settings &settings = settingsFor(direction);
    ReportEvent(kWindow, settings.clickActivity, nullptr);

    setMedicStart(settings.medicStart);
    setUpdatePolicy(settings.noAutoUpdate, settings.auOptions);
    // Each command's success shows only in the state check below.
    for (const char *command : settings.commands)
        RunCommand(command);
    QThread::sleep(1);

    Outcome outcome;
    outcome.ran = true;
    outcome.direction = direction;
    outcome.runningAfter = isUpdateServiceRunning(runner::CommandWaits(), &outcome.stateKnown);
    ReportEvent(kWindow, settings.resultActivity, outcome.reached() ? settings.success : settings.failure);
    return outcome;
}

} // namespace update_switch
