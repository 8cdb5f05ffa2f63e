#include "platform/operation_lock.h"

#include "platform/win32/wide_text.h"

#include <windows.h>

namespace platform {

QString OperationLock::name()
{
    return QStringLiteral("Global\\Orvane Tandry Operation");
}

// A named mutex owned by the thread that runs the operation. One that was
// abandoned (its holder died) is ours all the same: the holder's work has
// ended. A mutex of another user's session we may not open is busy too.
OperationLock::OperationLock()
{
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, win32::wideText(name()));
    if (!mutex) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_ACCESS_DENIED) {
            m_state = State::Busy;
        } else {
            qWarning("Cannot create the operation lock (error %lu): the operation runs without it", error);
        }
        return;
    }
    const DWORD waited = ::WaitForSingleObject(mutex, 0);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
        m_token = reinterpret_cast<quintptr>(mutex);
        m_state = State::Held;
        return;
    }
    ::CloseHandle(mutex);
    m_state = waited == WAIT_TIMEOUT ? State::Busy : State::Unavailable;
}

OperationLock::~OperationLock()
{
    if (!m_token)
        return;
    const HANDLE mutex = reinterpret_cast<HANDLE>(m_token);
    ::ReleaseMutex(mutex);
    ::CloseHandle(mutex);
}

} // namespace platform
