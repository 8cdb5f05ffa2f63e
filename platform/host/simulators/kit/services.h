#pragma once

#include <QString>

namespace sim {

// A service of the simulated machine, kept in machine.json's "services":
// {"wuauserv": {"state": "RUNNING", "start": "demand", "displayName": ...,
//  "pendingMs": 4000, "protected": false, "changedAt": "<ISO time>"}}.
// Names match without regard to case, as the service control manager's do.
//
// "state" is where the last start or stop leads; for "pendingMs" after
// "changedAt" the service is still on its way there (START_PENDING or
// STOP_PENDING), derived from the clock whenever it is read. "start" is the
// start type the service control manager holds; the registry's
// Services\<name>\Start value is what the next restart applies (see
// restart()). A "protected" service refuses every change through the
// service control manager, as Windows' protected services do, while its
// Start value can still be written.
//
// "repairAfterMs" on the update repair service (WaaSMedicSvc): while it
// runs with a start type other than disabled, it undoes a switch-off of the
// update service (wuauserv) that long after its start type was set to
// disabled ("startChangedAt", stored by every start type change): the start
// type goes back to demand, in the profile and in the registry, and the
// service is started. Whichever command or program next looks at the
// machine finds it done (see repairUpdateService()); a restart does it at
// once when the repair service starts with the system.
//
// Fault switch: "faults": {"servicesIgnoreStop": ["wuauserv"]} names
// services that accept a stop and then hang in STOP_PENDING for good.
struct Service
{
    // Windows' SERVICE_STATUS dwCurrentState numbers.
    enum State { Stopped = 1, StartPending = 2, StopPending = 3, Running = 4 };

    QString name;        // as stored, empty when there is no such service
    QString displayName;
    QString state;       // where the last change leads: "RUNNING" or "STOPPED"
    QString start;       // "boot", "system", "auto", "demand" or "disabled"
    qint64 pendingMs = 0;
    qint64 changedAtMs = 0; // ms since the epoch, 0 when never changed
    qint64 startChangedAtMs = 0; // when the start type was last set, 0 when never
    qint64 repairAfterMs = -1;   // the repair service's delay; -1 when it repairs nothing
    bool isProtected = false;
    bool hangsOnStop = false;

    bool exists() const { return !name.isEmpty(); }
    // The state now, by the clock.
    State currentState() const;
    // Milliseconds spent in the pending state so far (0 when not pending).
    qint64 pendingFor() const;
    bool isRunning() const { return currentState() == Running; }
    bool isStopped() const { return currentState() == Stopped; }
    bool isDisabled() const { return start == QLatin1String("disabled"); }
};

// By service name or display name, without regard to case.
Service findService(const QString &nameOrDisplayName);

// Starts ("RUNNING") or stops ("STOPPED") the service: it passes through
// its pending state for its pendingMs from now.
bool setServiceState(const Service &service, const QString &state);
// Writes the start type to the profile and to the registry.
bool setServiceStart(const Service &service, const QString &start);

// A restart of the machine: every service takes the start type of its
// registry Start value (the profile's when there is none), and those that
// start with the system (boot, system, auto) run; the others are stopped.
bool restart();

// The update repair service's work, when it is due (see above): true when
// it changed the machine. Every simulated command calls it as it starts,
// and the program's registry calls do for the Services keys.
bool repairUpdateService();

// Windows' number for a start type, and back.
int startTypeNumber(const QString &start);
QString startTypeName(int number);

} // namespace sim
