#include "kit/ntfs_volume.h"

#include "kit/file_attributes.h"
#include "kit/simulated_disks.h"
#include "machine/machine.h"

#include <QDir>
#include <QFileInfo>

namespace sim {
namespace ntfs {

namespace {

bool isNtfs(const QJsonObject &profile, const QString &drive)
{
    return !host::Machine::volumeEntry(profile, drive).isEmpty()
        && fileSystemOf(profile, drive).compare(QLatin1String("NTFS"), Qt::CaseInsensitive) == 0;
}

// The host folder of a root entry, made when missing; empty when there is
// something else of that name (a file, a link) or it cannot be made.
QString rootFolder(const QString &root, const QString &name)
{
    const QString path = root + QLatin1Char('/') + name;
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return {};
    if (!info.exists() && (!host::Machine::isInsideFolder(path) || !QDir(root).mkdir(name)))
        return {};
    return path;
}

} // namespace

void ensureSystemEntries(const QString &drive)
{
    const QJsonObject profile = host::Machine::profile();
    if (!isNtfs(profile, drive) || host::Machine::diskRefusesWrites(diskOfDrive(profile, drive)))
        return;
    const QString root = host::Machine::driveFolder(drive);
    if (root.isEmpty() || QFileInfo(root).isSymLink())
        return;
    QStringList unmarked;
    const QJsonObject store = host::Machine::readDocument(attributes::kDocument);
    for (const QString &name : {kSystemVolumeInformation, kRecycleBin}) {
        const QString windowsPath = host::Machine::driveOf(drive) + QLatin1Char('\\') + name;
        if (!rootFolder(root, name).isEmpty() && !attributes::isStored(store, windowsPath))
            unmarked.append(windowsPath);
    }
    if (unmarked.isEmpty())
        return;
    host::Machine::updateDocument(attributes::kDocument, [&](QJsonObject &document) {
        for (const QString &windowsPath : unmarked) {
            if (!attributes::isStored(document, windowsPath))
                attributes::set(document, windowsPath, QStringLiteral("HS"));
        }
    });
}

bool isAccessDenied(const QJsonObject &profile, const QString &windowsPath)
{
    const QString drive = host::Machine::driveOf(windowsPath);
    if (drive.isEmpty() || !isNtfs(profile, drive))
        return false;
    const QString protectedFolder = drive + QLatin1Char('\\') + kSystemVolumeInformation;
    return windowsPath.compare(protectedFolder, Qt::CaseInsensitive) == 0
        || windowsPath.startsWith(protectedFolder + QLatin1Char('\\'), Qt::CaseInsensitive);
}

} // namespace ntfs
} // namespace sim
