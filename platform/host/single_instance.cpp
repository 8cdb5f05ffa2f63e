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
    switch (host::FileLock::holdForLifetime(path)) {
    case host::FileLock::Held:
        return 0;
    case host::FileLock::HeldElsewhere:
        return kErrorAlreadyExists;
    case host::FileLock::AccessDenied:
        return kErrorAccessDenied;
    case host::FileLock::Failed:
        break;
    }
    return 1; // ERROR_INVALID_FUNCTION: the object could not be made
}

} // namespace platform
