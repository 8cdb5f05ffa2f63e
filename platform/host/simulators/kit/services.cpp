#include "kit/services.h"

#include "kit/simulated_disks.h"
#include "machine/machine.h"
#include "machine/registry_hive.h"
#include "platform/registry.h"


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

bool updateService(const Service &service, const QString &field, const QString &value)
{
    return host::Machine::updateProfile([&](QJsonObject &profile) {
        QJsonObject services = profile.value(QStringLiteral("services")).toObject();
        QJsonObject entry = services.value(service.name).toObject();
        entry.insert(field, value);
        services.insert(service.name, entry);
        profile.insert(QStringLiteral("services"), services);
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
    if (!updateService(service, QStringLiteral("start"), start))
        return false;
    const QString key = kServicesKey + service.name;
    host::hive::createKey(key);
    return host::hive::setValue(key, QStringLiteral("Start"), platform::reg::kTypeDword,
                                platform::registryDword(quint32(startTypeNumber(start))))
        == platform::reg::kSuccess;
}

bool ignoresStop(const Service &service)
{
    return host::Machine::isListedFault(QStringLiteral("servicesIgnoreStop"), service.name);
}

} // namespace sim
