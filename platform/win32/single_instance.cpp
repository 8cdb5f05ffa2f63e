#include "platform/single_instance.h"

#include "platform/win32/wide_text.h"

#include <windows.h>

namespace platform {

unsigned long claimSingleInstance(const QString &name)
{
    // Cleared first, so a stale code of an earlier call can never be read
    // as the answer.
    ::SetLastError(ERROR_SUCCESS);
    const HANDLE mutex = ::CreateMutexW(nullptr, TRUE, win32::wideText(name));
    const DWORD lastError = ::GetLastError();
    if (lastError == ERROR_ALREADY_EXISTS || lastError == ERROR_ACCESS_DENIED) {
        if (mutex)
            ::CloseHandle(mutex);
        return lastError;
    }
    // The first instance keeps its handle until the process ends: the
    // object must live exactly as long as this process.
    return lastError;
}

} // namespace platform
