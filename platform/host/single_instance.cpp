#include "platform/single_instance.h"

#include "machine/file_lock.h"
#include "machine/machine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {

QString digestOf(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

// Where the lock goes when the machine folder cannot hold it: the user's
// runtime folder, named after the machine folder as well, so instances on
// one machine still see each other.
QString fallbackLockPath(const QString &name)
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + QStringLiteral("/orvane-tandry/mutex-%1.lock").arg(digestOf(host::Machine::folder() + QLatin1Char('\n') + name));
}

} // namespace

// The named mutex is played by a lock file of the machine folder, so two
// simulated machines never see each other's instances.
unsigned long claimSingleInstance(const QString &name)
{
    const QString path = host::Machine::filePath(QStringLiteral("locks/mutex-%1.lock").arg(digestOf(name)));
    host::FileLock::Claim claim = host::FileLock::holdForLifetime(path);
    if (claim == host::FileLock::Failed) {
        qWarning("Cannot create the single-instance lock %s (the machine folder cannot be written); using %s instead",
                 qPrintable(path), qPrintable(fallbackLockPath(name)));
        claim = host::FileLock::holdForLifetime(fallbackLockPath(name));
    }
    switch (claim) {
    case host::FileLock::Held:
        return 0;
    case host::FileLock::HeldElsewhere:
        return kErrorAlreadyExists;
    case host::FileLock::AccessDenied:
        qWarning("The single-instance lock %s belongs to another user: another instance counts as running",
                 qPrintable(path));
        return kErrorAccessDenied;
    case host::FileLock::Failed:
        qWarning("Cannot take any single-instance lock: another instance would not be noticed");
        break;
    }
    return 1; // ERROR_INVALID_FUNCTION: the object could not be made
}

} // namespace platform
