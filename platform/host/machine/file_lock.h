#pragma once

#include <QString>

namespace host {

// An advisory lock on a file (flock). The system drops it when the process
// dies, so a killed program never leaves a machine folder locked.
class FileLock
{
public:
    enum Mode { Shared, Exclusive };

    FileLock(const QString &path, Mode mode);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool isLocked() const { return m_fd >= 0; }
    // The errno of a failed attempt: ELOOP when a link stands at the path
    // (never followed), kNotRegularFile when something else than a file does.
    int error() const { return m_error; }
    static constexpr int kNotRegularFile = -2;

    enum Claim { Held, HeldElsewhere, AccessDenied, Failed };

    // Takes an exclusive lock without waiting and keeps it until the process
    // ends. A lock file another user made and we may not open counts as
    // AccessDenied, as a named object of another user's session does; a
    // lock file that cannot be made (a folder we may not write) is Failed.
    static Claim holdForLifetime(const QString &path);

private:
    int m_fd = -1;
    int m_error = 0;
};

} // namespace host
