#include "platform/new_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// O_EXCL with O_CREAT never opens what exists, a dangling link included;
// O_NOFOLLOW says the same for links in plain words. O_NONBLOCK keeps an
// open from waiting, whatever the name turns out to be.
int createExclusively(const QByteArray &path)
{
    return ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
}

bool writeWhole(int fd, const QByteArray &content)
{
    qint64 done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

NewFile writeNewFile(const QString &path, const QByteArray &content)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = createExclusively(name);
    if (fd < 0 && errno == EEXIST) {
        struct stat status;
        if (::lstat(name.constData(), &status) == 0) {
            if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
                return NewFile::Occupied;
            // unlink removes the name alone: never a link's target, never
            // the data a hard link shares, and never a folder put there
            // meanwhile.
            if (::unlink(name.constData()) != 0 && errno != ENOENT)
                return NewFile::NotRemovable;
        }
        fd = createExclusively(name);
    }
    if (fd < 0)
        return NewFile::NotWritten;
    const bool written = writeWhole(fd, content);
    const bool closed = ::close(fd) == 0;
    if (written && closed)
        return NewFile::Written;
    ::unlink(name.constData());
    return NewFile::NotWritten;
}

} // namespace platform
