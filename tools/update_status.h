#pragma once

#include "widgets/run_command.h"

// What each layer of the automatic update switch holds right now, read off
// the interface thread: the update service, the Update Medic service and
// the policy. Plain values, so every front end shows and judges it alike.
namespace update_status {

struct Layers
{
    int serviceState = 0;       // update_switch::ServiceState of wuauserv (sc query, by number)
    int serviceStartType = -1;  // start type in force: 0 boot, 1 system, 2 auto, 3 demand, 4 disabled; -1 unknown
    bool medicPresent = false;
    int medicStartType = -1;    // WaaSMedicSvc's start type in force (sc qc), -1 unknown
    int medicStartValue = -1;   // its registry Start value; when it differs from medicStartType it waits for the next restart
    int noAutoUpdate = -1;      // policy NoAutoUpdate under HKLM\Software\Policies\Microsoft\Windows\WindowsUpdate\AU, -1 absent

    bool medicWaitsForRestart() const;
    // The Medic service is disabled, in force or from the next restart: by
    // its Start value, which a restart applies, when that can be read.
    bool medicOff() const;
    // Every layer off: the service stopped and disabled, the policy 1, the
    // Medic service disabled (in force or waiting for the next restart; one
    // disabled now whose Start value is not will start again at the restart).
    bool updatesOff() const;
};

// The whole list: "sc query wuauserv", "sc qc wuauserv", "sc qc WaaSMedicSvc"
// and the registry values.
Layers read(const runner::CommandWaits &waits = runner::CommandWaits());

// The lighter look of the periodic check: one "sc query wuauserv", the rest
// from the registry (the services' Start values stand for their start types,
// which a change through the service control manager writes as well).
Layers look(const runner::CommandWaits &waits = runner::CommandWaits());

} // namespace update_status
