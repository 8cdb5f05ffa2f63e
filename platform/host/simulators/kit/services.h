#pragma once

#include <QString>

namespace sim {

// A service of the simulated machine, kept in machine.json's "services":
// {"wuauserv": {"state": "RUNNING", "start": "demand", "displayName": ...}}.
// The start type comes from the registry's Services\<name>\Start value when
// it exists (the program writes it directly, as on Windows), else from the
// profile. Fault switch: "faults": {"servicesIgnoreStop": ["wuauserv"]}
// names services that report a stop but keep running.
struct Service
{
    QString name;        // as stored, empty when there is no such service
    QString displayName;
    QString state;       // "RUNNING" or "STOPPED"
    QString start;       // "boot", "system", "auto", "demand" or "disabled"

    bool exists() const { return !name.isEmpty(); }
    bool isRunning() const { return state == QLatin1String("RUNNING"); }
    bool isDisabled() const { return start == QLatin1String("disabled"); }
};

// By service name or display name, without regard to case.
Service findService(const QString &nameOrDisplayName);

bool setServiceState(const Service &service, const QString &state);
// Writes the start type to the profile and to the registry.
bool setServiceStart(const Service &service, const QString &start);
bool ignoresStop(const Service &service);


// Windows' number for a start type, and back.
int startTypeNumber(const QString &start);
QString startTypeName(int number);

} // namespace sim
