#include "file_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

// A lock file of its own: a link standing there is not followed (it could
// make the file elsewhere), nor is a named pipe or device waited on.
static int openLockFile(const QString &path, int access = O_RDWR | O_CREAT)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd = ::open(QFile::encodeName(path).constData(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat status;
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return FileLock::kNotRegularFile;
    }
    return fd;
}

FileLock::FileLock(const QString &path, Mode mode)
{
    m_fd = openLockFile(path);
    if (m_fd < 0) {
        m_error = m_fd == kNotRegularFile ? kNotRegularFile : errno;
        m_fd = -1;
        return;
    }
    int rc;
    do {
        rc = ::flock(m_fd, mode == Shared ? LOCK_SH : LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        m_error = errno;
        ::close(m_fd);
        m_fd = -1;
    }
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing releases the lock
}

FileLock::Claim FileLock::holdForLifetime(const QString &path)
{
    int fd = openLockFile(path);
    // A lock file we may only read still takes a lock.
    if (fd < 0 && fd != kNotRegularFile && (errno == EACCES || errno == EPERM))
        fd = openLockFile(path, O_RDONLY);
    if (fd == kNotRegularFile)
        return Failed;
    if (fd < 0) {
        // One that exists and refuses us is another user's; one we cannot
        // create says nothing about other instances.
        const bool denied = (errno == EACCES || errno == EPERM) && QFileInfo::exists(path);
        return denied ? AccessDenied : Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = (errno == EWOULDBLOCK);
        ::close(fd);
        return held ? HeldElsewhere : Failed;
    }
    return Held; // the descriptor stays open on purpose
}

} // namespace host
