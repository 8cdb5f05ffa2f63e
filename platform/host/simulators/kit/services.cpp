#include "kit/services.h"

#include "kit/simulated_disks.h"
#include "machine/machine.h"
#include "machine/machine_transaction.h"
#include "machine/registry_hive.h"
#include "platform/registry.h"

#include <QDateTime>

#include <functional>


namespace sim {

namespace {

const QString kServicesKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\");

QString knownDisplayName(const QString &name)
{
    if (name.compare(QLatin1String("wuauserv"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Windows Update");
    if (name.compare(QLatin1String("WaaSMedicSvc"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Windows Update Medic Service");
    return name;
}

// Indexed by Windows' start type number.
const QStringList &startTypeNames()
{
    static const QStringList names{QStringLiteral("boot"), QStringLiteral("system"), QStringLiteral("auto"),
                                   QStringLiteral("demand"), QStringLiteral("disabled")};
    return names;
}

// A pending state longer than a day is a mistake in the profile.
const qint64 kLongestPendingMs = 24 * 60 * 60 * 1000;

// Changes the service's profile entry, and with `registry` the registry as
// well, in one change of the machine folder.
bool updateService(const Service &service, const std::function<void(QJsonObject &)> &change,
                   const std::function<void(QJsonObject &)> &registry = {})
{
    return host::Machine::change([&](host::MachineTransaction &transaction) {
        QJsonObject profile;
        if (!transaction.read(QStringLiteral("machine.json"), &profile))
            return false;
        QJsonObject services = profile.value(QStringLiteral("services")).toObject();
        QJsonObject entry = services.value(service.name).toObject();
        change(entry);
        services.insert(service.name, entry);
        profile.insert(QStringLiteral("services"), services);
        transaction.write(QStringLiteral("machine.json"), profile);
        if (registry) {
            QJsonObject hive;
            if (!transaction.read(host::hive::kDocumentName, &hive))
                return false;
            registry(hive);
            transaction.write(host::hive::kDocumentName, hive);
        }
        return true;
    });
}

qint64 timeIn(const QJsonObject &entry, const QString &field)
{
    const QDateTime time = QDateTime::fromString(entry.value(field).toString(), Qt::ISODateWithMs);
    return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

QString isoTime(qint64 msSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC).toString(Qt::ISODateWithMs);
}

// A repair delay longer than a year is a mistake in the profile.
const qint64 kLongestRepairMs = 366LL * 24 * 60 * 60 * 1000;

const QString kUpdateService = QStringLiteral("wuauserv");
const QString kRepairService = QStringLiteral("WaaSMedicSvc");

// The entry of `services` named `name` without regard to case; its key in
// `*key`, empty when there is none.
QJsonObject entryNamed(const QJsonObject &services, const QString &name, QString *key)
{
    for (auto it = services.begin(); it != services.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            *key = it.key();
            return it.value().toObject();
        }
    }
    key->clear();
    return {};
}

// The update service set back to demand and started at `atMs`, as the
// repair service does: the profile entry and its registry Start value.
void repairIn(QJsonObject &services, const QString &key, QJsonObject entry, QJsonObject &hive, qint64 atMs)
{
    entry.insert(QStringLiteral("start"), QStringLiteral("demand"));
    entry.insert(QStringLiteral("startChangedAt"), isoTime(atMs));
    entry.insert(QStringLiteral("state"), QStringLiteral("RUNNING"));
    entry.insert(QStringLiteral("changedAt"), isoTime(atMs));
    services.insert(key, entry);
    const QString path = kServicesKey + key;
    host::hive::createKeyIn(hive, path);
    host::hive::setValueIn(hive, path, QStringLiteral("Start"), platform::reg::kTypeDword,
                           platform::registryDword(quint32(startTypeNumber(QStringLiteral("demand")))));
}

} // namespace

int startTypeNumber(const QString &start)
{
    const int index = startTypeNames().indexOf(start.toLower());
    return index < 0 ? 3 : index;
}

QString startTypeName(int number)
{
    const QStringList &names = startTypeNames();
    return number >= 0 && number < names.size() ? names.at(number) : QStringLiteral("demand");
}

qint64 Service::pendingFor() const
{
    if (changedAtMs <= 0)
        return 0;
    const qint64 elapsed = qMax<qint64>(0, QDateTime::currentMSecsSinceEpoch() - changedAtMs);
    const bool hung = hangsOnStop && state == QLatin1String("STOPPED");
    return hung || elapsed < pendingMs ? elapsed : 0;
}

Service::State Service::currentState() const
{
    const bool toRunning = state == QLatin1String("RUNNING");
    const bool hung = hangsOnStop && !toRunning && changedAtMs > 0;
    const bool pending = hung
                      || (changedAtMs > 0 && QDateTime::currentMSecsSinceEpoch() - changedAtMs < pendingMs);
    if (pending)
        return toRunning ? StartPending : StopPending;
    return toRunning ? Running : Stopped;
}

Service findService(const QString &nameOrDisplayName)
{
    const QJsonObject services = host::Machine::profile().value(QStringLiteral("services")).toObject();
    for (auto it = services.begin(); it != services.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        Service service;
        service.name = it.key();
        service.displayName = entry.value(QStringLiteral("displayName")).toString(knownDisplayName(it.key()));
        if (service.name.compare(nameOrDisplayName, Qt::CaseInsensitive) != 0
            && service.displayName.compare(nameOrDisplayName, Qt::CaseInsensitive) != 0)
            continue;
        service.state = entry.value(QStringLiteral("state")).toString(QStringLiteral("STOPPED")).toUpper();
        service.start = entry.value(QStringLiteral("start")).toString(QStringLiteral("demand")).toLower();
        qint64 pendingMs = 0;
        if (host::Machine::integerIn(entry.value(QStringLiteral("pendingMs")), 0, kLongestPendingMs, &pendingMs))
            service.pendingMs = pendingMs;
        service.isProtected = entry.value(QStringLiteral("protected")).toBool();
        service.changedAtMs = timeIn(entry, QStringLiteral("changedAt"));
        service.startChangedAtMs = timeIn(entry, QStringLiteral("startChangedAt"));
        qint64 repairAfterMs = 0;
        if (host::Machine::integerIn(entry.value(QStringLiteral("repairAfterMs")), 0, kLongestRepairMs, &repairAfterMs))
            service.repairAfterMs = repairAfterMs;
        service.hangsOnStop = host::Machine::isListedFault(QStringLiteral("servicesIgnoreStop"), service.name);
        return service;
    }
    return {};
}

bool setServiceState(const Service &service, const QString &state)
{
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    return updateService(service, [&](QJsonObject &entry) {
        entry.insert(QStringLiteral("state"), state);
        entry.insert(QStringLiteral("changedAt"), now);
    });
}

bool setServiceStart(const Service &service, const QString &start)
{
    const QString key = kServicesKey + service.name;
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    return updateService(
        service,
        [&](QJsonObject &entry) {
            // The same type again changes nothing, not even its time.
            if (entry.value(QStringLiteral("start")).toString().toLower() != start)
                entry.insert(QStringLiteral("startChangedAt"), now);
            entry.insert(QStringLiteral("start"), start);
        },
        [&](QJsonObject &hive) {
            host::hive::createKeyIn(hive, key);
            host::hive::setValueIn(hive, key, QStringLiteral("Start"), platform::reg::kTypeDword,
                                   platform::registryDword(quint32(startTypeNumber(start))));
        });
}

bool restart()
{
    return host::Machine::change([&](host::MachineTransaction &transaction) {
        QJsonObject profile;
        QJsonObject hive;
        if (!transaction.read(QStringLiteral("machine.json"), &profile) || !transaction.read(host::hive::kDocumentName, &hive))
            return false;
        QJsonObject services = profile.value(QStringLiteral("services")).toObject();
        for (auto it = services.begin(); it != services.end(); ++it) {
            QJsonObject entry = it.value().toObject();
            QString start = entry.value(QStringLiteral("start")).toString(QStringLiteral("demand")).toLower();
            QByteArray data;
            quint32 type = 0;
            if (host::hive::queryValueIn(hive, kServicesKey + it.key(), QStringLiteral("Start"), &data, &type)
                    == platform::reg::kSuccess
                && type == platform::reg::kTypeDword && data.size() == 4)
                start = startTypeName(int(platform::registryDwordValue(data)));
            entry.insert(QStringLiteral("start"), start);
            // The repair service is started by its trigger with the system
            // unless it is disabled.
            const bool triggered = it.key().compare(kRepairService, Qt::CaseInsensitive) == 0
                                && entry.contains(QStringLiteral("repairAfterMs"))
                                && start != QLatin1String("disabled");
            const bool runs = triggered || startTypeNumber(start) <= startTypeNumber(QStringLiteral("auto"));
            entry.insert(QStringLiteral("state"), runs ? QStringLiteral("RUNNING") : QStringLiteral("STOPPED"));
            entry.remove(QStringLiteral("changedAt"));
            it.value() = entry;
        }
        // The repair service, running again, undoes a disabled update
        // service at once.
        QString medicKey;
        QString updateKey;
        const QJsonObject medic = entryNamed(services, kRepairService, &medicKey);
        const QJsonObject update = entryNamed(services, kUpdateService, &updateKey);
        if (!medicKey.isEmpty() && !updateKey.isEmpty() && medic.contains(QStringLiteral("repairAfterMs"))
            && medic.value(QStringLiteral("state")).toString() == QLatin1String("RUNNING")
            && update.value(QStringLiteral("start")).toString() == QLatin1String("disabled"))
            repairIn(services, updateKey, update, hive, QDateTime::currentMSecsSinceEpoch());
        profile.insert(QStringLiteral("services"), services);
        transaction.write(QStringLiteral("machine.json"), profile);
        transaction.write(host::hive::kDocumentName, hive);
        return true;
    });
}

bool repairUpdateService()
{
    // A look at the profile first: nearly always nothing is due, and then
    // the machine folder is not written.
    const Service medic = findService(kRepairService);
    const Service update = findService(kUpdateService);
    const auto due = [](const Service &medic, const Service &update) {
        return medic.exists() && update.exists() && medic.repairAfterMs >= 0 && medic.isRunning()
            && !medic.isDisabled() && update.isDisabled() && update.startChangedAtMs > 0
            && QDateTime::currentMSecsSinceEpoch() - update.startChangedAtMs >= medic.repairAfterMs;
    };
    if (!due(medic, update))
        return false;
    bool repaired = false;
    host::Machine::change([&](host::MachineTransaction &transaction) {
        QJsonObject profile;
        QJsonObject hive;
        if (!transaction.read(QStringLiteral("machine.json"), &profile) || !transaction.read(host::hive::kDocumentName, &hive))
            return false;
        // Judged again inside the change: another command may have done it.
        QJsonObject services = profile.value(QStringLiteral("services")).toObject();
        QString medicKey;
        QString updateKey;
        entryNamed(services, kRepairService, &medicKey);
        const QJsonObject entry = entryNamed(services, kUpdateService, &updateKey);
        if (medicKey.isEmpty() || updateKey.isEmpty()
            || entry.value(QStringLiteral("start")).toString().toLower() != QLatin1String("disabled")
            || timeIn(entry, QStringLiteral("startChangedAt")) != update.startChangedAtMs)
            return true;
        // Done when it fell due, so a later look finds the service already
        // started, or still starting.
        repairIn(services, updateKey, entry, hive, update.startChangedAtMs + medic.repairAfterMs);
        profile.insert(QStringLiteral("services"), services);
        transaction.write(QStringLiteral("machine.json"), profile);
        transaction.write(host::hive::kDocumentName, hive);
        repaired = true;
        return true;
    });
    return repaired;
}

} // namespace sim
