#include "tools/update_status.h"

#include "platform/process_tree.h"
#include "platform/registry.h"
#include "tools/update_switch_job.h"

namespace update_status {

namespace {

using platform::RegistryKey;
using platform::RegistryRoot;
namespace reg = platform::reg;

const int kDisabled = 4;

// "sc qc NAME": the start type in force, -1 without an answer.
int startTypeInForce(const QByteArray &name, const runner::CommandWaits &waits)
{
    platform::TreeProcess process;
    const runner::CommandOutcome config =
        runner::runOnWithOutcome(process, "sc qc " + name, runner::Prompts::Ignore, waits);
    return config.outputTooLarge ? -1 : update_switch::parseStartType(config.output);
}

bool keyExists(const QString &path)
{
    RegistryKey key;
    return key.open(RegistryRoot::LocalMachine, path, reg::kKeyRead) != reg::kFileNotFound;
}

int noAutoUpdatePolicy()
{
    RegistryKey key;
    if (key.open(RegistryRoot::LocalMachine,
                 QStringLiteral("Software\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU"), reg::kKeyRead)
        != reg::kSuccess)
        return -1;
    QByteArray data;
    quint32 type = reg::kTypeNone;
    if (key.queryValue(QStringLiteral("NoAutoUpdate"), 4, &data, &type) != reg::kSuccess || type != reg::kTypeDword
        || data.size() != 4)
        return -1;
    return int(qMin<quint32>(platform::registryDwordValue(data), 0x7fffffff));
}

int asInt(qint64 value)
{
    return value < 0 || value > 0x7fffffff ? -1 : int(value);
}

// Everything but the two start types in force.
Layers registryLayers(const runner::CommandWaits &waits)
{
    Layers layers;
    layers.serviceState = update_switch::serviceState("wuauserv", waits);
    layers.medicStartValue = asInt(update_switch::startValueOf(QStringLiteral("WaaSMedicSvc")));
    layers.medicPresent = layers.medicStartValue >= 0
                       || keyExists(QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\WaaSMedicSvc"));
    layers.noAutoUpdate = noAutoUpdatePolicy();
    return layers;
}

} // namespace

bool Layers::medicWaitsForRestart() const
{
    return medicPresent && medicStartType >= 0 && medicStartValue >= 0 && medicStartType != medicStartValue;
}

bool Layers::medicOff() const
{
    // The Start value is what lasts: in force now or from the next restart.
    if (medicStartValue >= 0)
        return !medicPresent || medicStartValue == kDisabled;
    return !medicPresent || medicStartType == kDisabled;
}

bool Layers::updatesOff() const
{
    return serviceState == update_switch::Stopped && serviceStartType == kDisabled && noAutoUpdate == 1 && medicOff();
}

Layers read(const runner::CommandWaits &waits)
{
    Layers layers = registryLayers(waits);
    layers.serviceStartType = startTypeInForce("wuauserv", waits);
    const int medicInForce = startTypeInForce("WaaSMedicSvc", waits);
    if (medicInForce >= 0) {
        layers.medicPresent = true;
        layers.medicStartType = medicInForce;
    }
    return layers;
}

Layers look(const runner::CommandWaits &waits)
{
    Layers layers = registryLayers(waits);
    layers.serviceStartType = asInt(update_switch::startValueOf(QStringLiteral("wuauserv")));
    layers.medicStartType = layers.medicStartValue;
    return layers;
}

} // namespace update_status
