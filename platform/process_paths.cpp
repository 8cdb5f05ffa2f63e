#include "platform/process.h"

namespace platform {

QString folderOf(const QString &filePath)
{
    const int cut = qMax(filePath.lastIndexOf(QLatin1Char('\\')), filePath.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? QString() : filePath.left(cut);
}

} // namespace platform
