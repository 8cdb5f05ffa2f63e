#include "kit/script_file.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

ScriptRead readScriptFile(const QString &path, QByteArray *bytes, qint64 limitBytes)
{
    bytes->clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return ScriptRead::Unreadable;
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        ::close(fd);
        return ScriptRead::Unreadable;
    }
    // One byte more than the bound tells a file of exactly the bound from
    // a larger one.
    ScriptRead result = ScriptRead::Read;
    char chunk[65536];
    for (;;) {
        const qint64 room = limitBytes + 1 - bytes->size();
        const ssize_t got = ::read(fd, chunk, size_t(qMin<qint64>(qint64(sizeof chunk), room)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno != EAGAIN) {
            result = ScriptRead::Unreadable;
            break;
        }
        if (got <= 0)
            break;
        bytes->append(chunk, int(got));
        if (bytes->size() > limitBytes) {
            result = ScriptRead::TooLarge;
            break;
        }
    }
    ::close(fd);
    if (result != ScriptRead::Read)
        bytes->clear();
    return result;
}

} // namespace sim
