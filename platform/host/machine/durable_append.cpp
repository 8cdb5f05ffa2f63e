#include "platform/durable_append.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd); // also drops the flock
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool lockExclusive(int fd)
{
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool endsInsideLine(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_size == 0)
        return false;
    char last = '\n';
    return ::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n';
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool syncDescriptor(int fd)
{
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// A new file is only durable once the folder entry naming it is.
bool syncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && syncDescriptor(fd.get());
}

// The file to append to, as a file of its own: a link standing at its name
// is not followed, a second name of a file elsewhere (a hard link) is not
// written through, and a named pipe or device is not waited on.
int openForAppend(const QByteArray &name, bool *created)
{
    constexpr int kFlags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 3; ++attempt) {
        fd = ::open(name.constData(), kFlags);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(name.constData(), kFlags | O_CREAT | O_EXCL, 0666);
            *created = fd >= 0;
        }
        if (fd < 0 && errno != EEXIST && errno != ENOENT)
            return -1;
    }
    struct stat status {};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)) {
        ::close(fd);
        errno = ELOOP;
        return -1;
    }
    return fd;
}

} // namespace

bool appendDurably(const QString &path, const QByteArray &bytes)
{
    bool created = false;
    Descriptor file(openForAppend(QFile::encodeName(path), &created));
    if (file.get() < 0 || !lockExclusive(file.get()))
        return false;

    QByteArray text = bytes;
    if (endsInsideLine(file.get()))
        text.prepend('\n');
    if (!writeAll(file.get(), text.constData(), text.size()) || !syncDescriptor(file.get()))
        return false;
    return !created || syncFolderOf(path);
}

bool syncFile(const QString &path)
{
    Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return errno == ENOENT;
    return syncDescriptor(file.get());
}

} // namespace platform
