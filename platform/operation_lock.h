#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// The machine-wide lock of an operation that changes the PC (a disk's
// read-only attribute, a disk check, the update services). Every front end
// takes it through the jobs, so the window and the console program never
// work on the PC at the same time. Taken once, without waiting; released
// when the object goes. Reading a state needs no lock.
class OperationLock
{
public:
    enum class State {
        Held,        // ours until the object goes
        Busy,        // another operation holds it: run nothing
        Unavailable, // no lock could be made; the operation goes on without one
    };

    OperationLock();
    ~OperationLock();
    OperationLock(const OperationLock &) = delete;
    OperationLock &operator=(const OperationLock &) = delete;

    State state() const { return m_state; }
    bool isBusy() const { return m_state == State::Busy; }

    // "Global\Orvane Tandry Operation": the named object on Windows; on the
    // simulated machine a lock file of the machine folder named after it.
    static QString name();

private:
    State m_state = State::Unavailable;
    quintptr m_token = 0; // the mutex handle or the lock file's descriptor + 1
};

} // namespace platform
