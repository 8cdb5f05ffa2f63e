#pragma once

#include "widgets/run_command.h"

#include <QList>
#include <QtGlobal>

// The work of the System Update Management page, off the interface thread:
// the state check of the Windows Update service, and one switch of
// automatic updates on the operation's worker. Plain values in and out, so
// every front end runs the same switch and judges it alike.
namespace update_switch {

enum class Direction { SwitchOff, SwitchOn };

// Windows' service state numbers, as "sc query" prints them in every
// language ("STATE : 4  RUNNING"); 0 when there was no answer.
enum ServiceState {
    NoAnswer = 0,
    Stopped = 1,
    StartPending = 2,
    StopPending = 3,
    Running = 4,
    ContinuePending = 5,
    PausePending = 6,
    Paused = 7
};

// The state number of "sc query"'s answer, by position rather than by the
// (translated) words: the second "name : number word" line of the status
// block. NoAnswer when there is none, or it is out of range.
int parseServiceState(const QString &scQueryOutput);
// The start type number of "sc qc"'s answer (0 boot, 1 system, 2 auto,
// 3 demand, 4 disabled), by the same position: its second numbered line
// ("START_TYPE : 2   AUTO_START"). -1 when there is none.
int parseStartType(const QString &scQcOutput);
bool isPending(int state);

// "sc query NAME": the state number of its answer; a report cut at the
// runner's output bound is no answer.
int serviceState(const QByteArray &name, const runner::CommandWaits &waits = runner::CommandWaits());
// A service's registry Start value (what the next restart applies); -1
// when it cannot be read.
qint64 startValueOf(const QString &service);

// Bounds of the switch; the program uses the defaults, the test suites
// shorter ones.
struct Waits
{
    int settleMs = 30000;  // the longest wait for the update service to leave a pending state
    int lookMs = 300;      // between two looks at it
    runner::CommandWaits commands;
};

// What a switch reached, part by part.
struct Outcome
{
    // The update repair service after a switch-off. Windows 10 and 11
    // protect it, so its stop is refused; its Start value still counts from
    // the next restart.
    enum class Medic {
        NotJudged,      // a switch-on, or nothing ran
        Absent,         // no such service on this system
        Stopped,
        StopsAtRestart, // still running, but set to disabled
        MaySwitchBack   // still running, and its Start value could not be written
    };
    enum class Part { Service, StartType, Policy };

    bool ran = false;          // false: nothing was taken from the page, nothing ran
    bool busy = false;         // another operation ran on this PC: nothing ran
    Direction direction = Direction::SwitchOff;
    int stateAfter = NoAnswer; // the update service's state number at the end
    bool runningAfter = true;  // no answer counts as running
    bool stillPending = false; // the wait ran out with the service still on its way
    bool startTypeSet = false; // its Start value reads back as disabled (4) or automatic (2)
    bool policyWritten = false;
    bool choiceRemembered = false; // UpdatesChoice and its time written (update_choice.h)
    Medic medic = Medic::NotJudged;
    // The commands run, in order, with how each ended; of the looks at the
    // settling service, the last.
    runner::CommandRuns commands;

    // The service is where the switch wanted it.
    bool serviceReached() const { return ran && runningAfter == (direction == Direction::SwitchOn); }
    // Every part the page promises: the service, its start type, the policy.
    bool reached() const { return serviceReached() && startTypeSet && policyWritten; }
    // The parts that did not take, in that order; empty when reached().
    QList<Part> partsNotTaken() const;
};

// "sc query wuauserv": the state number of its answer.
int updateServiceState(const runner::CommandWaits &waits = runner::CommandWaits());
// True unless the state check says stopped, so no output at all counts as
// running. Bounded by the runner's waits; never answers prompts.
bool isUpdateServiceRunning(const runner::CommandWaits &waits = runner::CommandWaits());

// Writes "NoAutoUpdate" and "AUOptions" (REG_DWORD) under
// HKLM\Software\Policies\Microsoft\Windows\WindowsUpdate\AU, creating the
// keys a fresh system lacks. When that fails, the keys this call created go
// again; nothing that was there before is removed. True when both are written.
bool setUpdatePolicy(quint32 noAutoUpdate, quint32 auOptions);

// One switch: the click event, the repair service's start value, the policy
// values, the three service commands, the wait for the update service to
// settle, the read-back of every part, the result event judged by it, and
// the user's choice remembered with its time (update_choice.h). Holds the
// operation lock while it works; when another operation holds it, only the
// click event is sent and nothing runs (busy).
Outcome run(Direction direction, const Waits &waits = Waits());

} // namespace update_switch
