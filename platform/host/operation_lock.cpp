#include "platform/operation_lock.h"

#include "machine/machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString OperationLock::name()
{
    return QStringLiteral("Global\\Orvane Tandry Operation");
}

// A lock file of the machine folder plays the named mutex: a second open
// of it conflicts even within one process, and the system drops the lock
// when its holder dies.
OperationLock::OperationLock()
{
    const QString path = host::Machine::filePath(QStringLiteral("locks/operation.lock"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat status;
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        qWarning("Cannot open the operation lock %s: the operation runs without it", qPrintable(path));
        if (fd >= 0)
            ::close(fd);
        return;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        if (!busy)
            qWarning("Cannot take the operation lock %s: the operation runs without it", qPrintable(path));
        m_state = busy ? State::Busy : State::Unavailable;
        return;
    }
    m_token = quintptr(fd) + 1;
    m_state = State::Held;
}

OperationLock::~OperationLock()
{
    if (m_token)
        ::close(int(m_token - 1)); // closing releases the lock
}

} // namespace platform
