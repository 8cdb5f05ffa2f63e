#pragma once

#include <windows.h>

namespace platform {
namespace win32 {

// Owns a kernel handle and closes it when it goes. Both "no handle" values
// (null and INVALID_HANDLE_VALUE) are left alone.
class ScopedHandle
{
public:
    ScopedHandle() = default;
    explicit ScopedHandle(HANDLE handle) : m_handle(handle) {}
    ~ScopedHandle() { reset(); }
    ScopedHandle(const ScopedHandle &) = delete;
    ScopedHandle &operator=(const ScopedHandle &) = delete;

    HANDLE get() const { return m_handle; }
    bool isValid() const { return m_handle && m_handle != INVALID_HANDLE_VALUE; }
    // For calls that hand out a handle through an out parameter.
    HANDLE *receive()
    {
        reset();
        return &m_handle;
    }
    void reset()
    {
        if (isValid())
            ::CloseHandle(m_handle);
        m_handle = nullptr;
    }

private:
    HANDLE m_handle = nullptr;
};

} // namespace win32
} // namespace platform
