#include "platform/single_instance.h"

#include "machine/file_lock.h"
#include "machine/machine.h"

#include <QCryptographicHash>

namespace platform {

// The named mutex is played by a lock file of the machine folder, so two
// simulated machines never see each other's instances.
unsigned long claimSingleInstance(const QString &name)
{
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QString path = host::Machine::filePath(QStringLiteral("locks/mutex-%1.lock").arg(QString::fromLatin1(digest)));
    bool heldElsewhere = false;
    if (host::FileLock::holdForLifetime(path, &heldElsewhere))
        return 0;
    return heldElsewhere ? kErrorAlreadyExists : 1; // 1: ERROR_INVALID_FUNCTION, "could not be made"
}

} // namespace platform
