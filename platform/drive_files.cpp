#include "platform/drive_files.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

bool isNamed(const QString &name, const QStringList &names)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

QStringList findOnDrive(const QString &driveLetter, const QStringList &rootNames, const QStringList &anywhereNames,
                        int limit)
{
    QStringList found;
    const QString root = driveRootFolder(driveLetter);
    if (root.isEmpty() || limit <= 0)
        return found;
    const QDir rootDir(root);
    const QDir::Filters filter = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

    QStringList folders{root};
    while (!folders.isEmpty() && found.size() < limit) {
        const QString folder = folders.takeFirst();
        const bool inRoot = folder == root;
        const QFileInfoList entries = QDir(folder).entryInfoList(filter, QDir::Name | QDir::IgnoreCase);
        QStringList subfolders;
        for (const QFileInfo &entry : entries) {
            if (isNamed(entry.fileName(), anywhereNames) || (inRoot && isNamed(entry.fileName(), rootNames))) {
                found.append(driveLetter + QLatin1Char('\\')
                             + QDir::toNativeSeparators(rootDir.relativeFilePath(entry.absoluteFilePath()))
                                   .replace(QLatin1Char('/'), QLatin1Char('\\')));
                if (found.size() >= limit)
                    break;
            }
            if (entry.isDir() && !entry.isSymLink() && !entry.isJunction())
                subfolders.append(entry.absoluteFilePath());
        }
        // Depth first, in name order: parents come before their children.
        folders = subfolders + folders;
    }
    return found;
}

} // namespace platform
