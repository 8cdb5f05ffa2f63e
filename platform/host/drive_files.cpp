#include "platform/drive_files.h"

#include "machine/machine.h"

#include <QFileInfo>

namespace platform {

QString driveRootFolder(const QString &driveLetter)
{
    const QString folder = host::Machine::driveFolder(driveLetter);
    // A drive folder that is itself a link is never walked.
    return folder.isEmpty() || QFileInfo(folder).isSymLink() ? QString() : QFileInfo(folder).absoluteFilePath();
}

} // namespace platform
