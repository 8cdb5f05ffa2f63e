#pragma once

#include "widgets/run_command.h"

#include <QtGlobal>

// The work of the System Update Management page, off the interface thread:
// the state check of the Windows Update service, and one switch of
// automatic updates on the operation's worker.
namespace update_switch {

enum class Direction { SwitchOff, SwitchOn };

struct Outcome
{
    bool ran = false;          // false: nothing was taken from the page, nothing ran
    Direction direction = Direction::SwitchOff;
    bool runningAfter = true;  // the state check after the commands
    bool stateKnown = true;    // false: the state check's report was cut at the output bound

    // The service is where the switch wanted it.
    bool reached() const { return ran && stateKnown && runningAfter == (direction == Direction::SwitchOn); }
};

// "sc query wuauserv": true unless it says "STOPPED", so no output at all
// counts as running. Bounded by the runner's waits; never answers prompts.
// A report past the runner's output bound is not read: the service then
// counts as running, and `known` (when given) is set false.
bool isUpdateServiceRunning(const runner::CommandWaits &waits = runner::CommandWaits(), bool *known = nullptr);

// Writes "NoAutoUpdate" and "AUOptions" (REG_DWORD) under
// HKLM\Software\Policies\Microsoft\Windows\WindowsUpdate\AU, creating the
// keys a fresh system lacks. When that fails, the keys this call created go
// again; nothing that was there before is removed. True when both are written.
bool setUpdatePolicy(quint32 noAutoUpdate, quint32 auOptions);

// One switch: the click event, the repair service's start value, the policy
// values, the three service commands, a pause, the state check, and the
// result event judged by that check.
Outcome run(Direction direction);

} // namespace update_switch
