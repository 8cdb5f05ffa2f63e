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

    // Takes an exclusive lock without waiting and keeps it until the process
    // ends. Returns false when another open file holds it.
    static bool holdForLifetime(const QString &path, bool *heldElsewhere);

private:
    int m_fd = -1;
};

} // namespace host
