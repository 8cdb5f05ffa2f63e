#include "kit/services.h"

#include "kit/simulated_disks.h"
#include "machine/machine.h"
#include "machine/machine_transaction.h"
#include "machine/registry_hive.h"
#include "platform/registry.h"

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

// Changes one field of the service's profile entry, and with `registry`
// the registry as well, in one change of the machine folder.
bool updateService(const Service &service, const QString &field, const QString &value,
                   const std::function<void(QJsonObject &)> &registry = {})
{
    return host::Machine::change([&](host::MachineTransaction &transaction) {
        QJsonObject profile;
        if (!transaction.read(QStringLiteral("machine.json"), &profile))
            return false;
        QJsonObject services = profile.value(QStringLiteral("services")).toObject();
        QJsonObject entry = services.value(service.name).toObject();
        entry.insert(field, value);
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
        QByteArray data;
        quint32 type = 0;
        if (host::hive::queryValue(kServicesKey + service.name, QStringLiteral("Start"), &data, &type) == platform::reg::kSuccess
            && type == platform::reg::kTypeDword)
            service.start = startTypeName(int(platform::registryDwordValue(data)));
        return service;
    }
    return {};
}

bool setServiceState(const Service &service, const QString &state)
{
    return updateService(service, QStringLiteral("state"), state);
}

bool setServiceStart(const Service &service, const QString &start)
{
    const QString key = kServicesKey + service.name;
    return updateService(service, QStringLiteral("start"), start, [&](QJsonObject &hive) {
        host::hive::createKeyIn(hive, key);
        host::hive::setValueIn(hive, key, QStringLiteral("Start"), platform::reg::kTypeDword,
                               platform::registryDword(quint32(startTypeNumber(start))));
    });
}

bool ignoresStop(const Service &service)
{
    return host::Machine::isListedFault(QStringLiteral("servicesIgnoreStop"), service.name);
}

} // namespace sim
