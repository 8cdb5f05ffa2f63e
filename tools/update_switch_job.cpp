#include "tools/update_switch_job.h"

#include "platform/operation_lock.h"
#include "platform/process_tree.h"
#include "platform/registry.h"
#include "stats/statistics.h"
#include "tools/update_choice.h"

#include <QElapsedTimer>
#include <QRegularExpression>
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
    quint32 updateStart; // the update service's Start value the first command sets
    quint32 noAutoUpdate;
    quint32 auOptions;
    const char *commands[3];
    const char *resultActivity;
    const char *success;
    const char *failure;
};

const Settings &settingsFor(Direction direction)
{
    static const Settings off{"Click_Disable", 4, 4, 1, 1,
                              {"sc config wuauserv start= disabled", "sc stop wuauserv", "net stop WaaSMedicSvc"},
                              "Result_Disable", "{\"Disableresult\": \"Success\"}", "{\"Disableresult\": \"Null\"}"};
    static const Settings on{"Click_Enable", 2, 2, 0, 3,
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

const QString kServicesKey = QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\");

enum class MedicStart { Absent, Written, NotWritten };

// The repair service's start value; its key is only opened, never made, so
// a system without the service is left alone. Read back, since a write the
// system takes but does not keep has not worked either.
MedicStart setMedicStart(quint32 start)
{
    RegistryKey key;
    const long opened = key.open(RegistryRoot::LocalMachine, kServicesKey + QStringLiteral("WaaSMedicSvc"),
                                 reg::kKeyReadWrite);
    if (opened == reg::kFileNotFound)
        return MedicStart::Absent;
    if (opened == reg::kSuccess)
        key.setValue(QStringLiteral("Start"), reg::kTypeDword, platform::registryDword(start));
    key.close();
    return startValueOf(QStringLiteral("WaaSMedicSvc")) == start ? MedicStart::Written : MedicStart::NotWritten;
}

// serviceState(), keeping the run for the outcome's list of commands. A
// report cut at the runner's output bound is not read: it is no answer.
int recordedServiceState(const QByteArray &name, const runner::CommandWaits &waits, runner::CommandRun *run)
{
    platform::TreeProcess process;
    const QByteArray commandLine = "sc query " + name;
    const runner::CommandOutcome query =
        runner::runOnWithOutcome(process, commandLine, runner::Prompts::Ignore, waits);
    if (run)
        *run = runner::commandRunOf(commandLine, query);
    return query.outputTooLarge ? int(NoAnswer) : parseServiceState(query.output);
}

// Asks until the update service has left its pending state, or the bound
// has run out; a service that is already where it goes ends the wait at once.
int settledUpdateServiceState(const Waits &waits, bool *stillPending, runner::CommandRun *lastLook)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const int state = recordedServiceState("wuauserv", waits.commands, lastLook);
        *stillPending = isPending(state);
        if (!*stillPending || waited.elapsed() >= waits.settleMs)
            return state;
        QThread::msleep(ulong(qBound(0, waits.lookMs, waits.settleMs)));
    }
}

} // namespace

namespace {

// The number of the second "name : number word" line, -1 when there is none.
int secondNumberedLine(const QString &scOutput)
{
    static const QRegularExpression numbered(QStringLiteral("^\\s*[^:\\s][^:]*:\\s*(\\d+)\\s+\\S"));
    int seen = 0;
    for (const QString &line : scOutput.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = numbered.match(line);
        if (match.hasMatch() && ++seen == 2) {
            bool ok = false;
            const int number = match.captured(1).toInt(&ok);
            return ok ? number : -1;
        }
    }
    return -1;
}

} // namespace

int parseServiceState(const QString &scQueryOutput)
{
    // "        TYPE               : 20  WIN32_SHARE_PROCESS", then
    // "        STATE              : 4  RUNNING", whatever the language.
    const int state = secondNumberedLine(scQueryOutput);
    return state >= Stopped && state <= Paused ? state : NoAnswer;
}

int parseStartType(const QString &scQcOutput)
{
    // "        TYPE               : 20  WIN32_SHARE_PROCESS", then
    // "        START_TYPE         : 4   DISABLED".
    const int start = secondNumberedLine(scQcOutput);
    return start >= 0 && start <= 4 ? start : -1;
}

// A service's Start value as a DWORD; -1 when it cannot be read.
qint64 startValueOf(const QString &service)
{
    RegistryKey key;
    if (key.open(RegistryRoot::LocalMachine, kServicesKey + service, reg::kKeyRead) != reg::kSuccess)
        return -1;
    QByteArray data;
    quint32 type = reg::kTypeNone;
    if (key.queryValue(QStringLiteral("Start"), 4, &data, &type) != reg::kSuccess || type != reg::kTypeDword
        || data.size() != 4)
        return -1;
    return platform::registryDwordValue(data);
}

int serviceState(const QByteArray &name, const runner::CommandWaits &waits)
{
    platform::TreeProcess process;
    const runner::CommandOutcome query =
        runner::runOnWithOutcome(process, "sc query " + name, runner::Prompts::Ignore, waits);
    return query.outputTooLarge ? int(NoAnswer) : parseServiceState(query.output);
}



bool isPending(int state)
{
    return state == StartPending || state == StopPending || state == ContinuePending || state == PausePending;
}

QList<Outcome::Part> Outcome::partsNotTaken() const
{
    QList<Part> parts;
    if (!serviceReached())
        parts.append(Part::Service);
    if (!startTypeSet)
        parts.append(Part::StartType);
    if (!policyWritten)
        parts.append(Part::Policy);
    return parts;
}

int updateServiceState(const runner::CommandWaits &waits)
{
    return serviceState("wuauserv", waits);
}

bool isUpdateServiceRunning(const runner::CommandWaits &waits)
{
    return updateServiceState(waits) != Stopped;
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

Outcome run(Direction direction, const Waits &waits)
{
    const Settings &settings = settingsFor(direction);
    ReportEvent(kWindow, settings.clickActivity, nullptr);

    const platform::OperationLock lock;
    if (lock.isBusy()) {
        Outcome busy;
        busy.direction = direction;
        busy.busy = true;
        return busy;
    }
    const MedicStart medicStart = setMedicStart(settings.medicStart);
    Outcome outcome;
    outcome.ran = true;
    outcome.direction = direction;
    outcome.policyWritten = setUpdatePolicy(settings.noAutoUpdate, settings.auOptions);
    // Each command's success shows in what is read back below.
    for (const char *command : settings.commands)
        runner::runRecorded(command, &outcome.commands, waits.commands);

    runner::CommandRun lastLook;
    outcome.stateAfter = settledUpdateServiceState(waits, &outcome.stillPending, &lastLook);
    outcome.commands.append(lastLook);
    outcome.runningAfter = outcome.stateAfter != Stopped;
    outcome.startTypeSet = startValueOf(QStringLiteral("wuauserv")) == settings.updateStart;
    if (direction == Direction::SwitchOff) {
        // A service that answers is there, whatever its key said.
        runner::CommandRun medicLook;
        const int medicState = recordedServiceState("WaaSMedicSvc", waits.commands, &medicLook);
        outcome.commands.append(medicLook);
        if (medicState == Stopped)
            outcome.medic = Outcome::Medic::Stopped;
        else if (medicState == NoAnswer && medicStart == MedicStart::Absent)
            outcome.medic = Outcome::Medic::Absent;
        else
            outcome.medic = medicStart == MedicStart::Written ? Outcome::Medic::StopsAtRestart
                                                             : Outcome::Medic::MaySwitchBack;
    }
    ReportEvent(kWindow, settings.resultActivity, outcome.reached() ? settings.success : settings.failure);
    outcome.choiceRemembered = update_choice::remember(direction == Direction::SwitchOff ? update_choice::Choice::Off
                                                                                         : update_choice::Choice::On);
    return outcome;
}

} // namespace update_switch
