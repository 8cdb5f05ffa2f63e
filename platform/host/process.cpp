#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace platform {

QString programFilePath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

bool setWorkingDirectory(const QString &folder)
{
    return !folder.isEmpty() && ::chdir(QFile::encodeName(folder).constData()) == 0;
}

} // namespace platform
