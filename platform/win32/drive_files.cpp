#include "platform/drive_files.h"

#include <QFileInfo>

namespace platform {

QString driveRootFolder(const QString &driveLetter)
{
    const QString root = driveLetter + QLatin1Char('/');
    return QFileInfo(root).isDir() ? root : QString();
}

} // namespace platform
