#include "platform/drive_probe.h"

#include "machine/machine.h"

#include <QFile>
#include <QJsonObject>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool canWriteDriveRoot(const QString &driveLetter, const QByteArray &content)
{
    const QJsonObject profile = host::Machine::profile();
    const QJsonObject volume = host::Machine::volumeEntry(profile, driveLetter);
    const QString root = host::Machine::driveFolderOf(volume);
    // Root ignores folder permissions, so the volume's refusal is asked of
    // the machine itself (as mounted: a disk may wait for a remount).
    if (root.isEmpty() || host::Machine::volumeRefusesWrites(profile, volume))
        return false;

    for (int attempt = 0; attempt < kProbeAttempts; ++attempt) {
        const QByteArray path = QFile::encodeName(root + QLatin1Char('/') + probeFileName(attempt));
        // O_EXCL with O_CREAT never opens what exists, links included.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const ssize_t written = ::write(fd, content.constData(), size_t(content.size()));
        ::close(fd);
        ::unlink(path.constData());
        return written > 0;
    }
    return false;
}

} // namespace platform
