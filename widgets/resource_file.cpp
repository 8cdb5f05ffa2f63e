#include "widgets/resource_file.h"

#include <QFile>
#include <QFileInfo>

QString resourceFile(const QString &path)
{
    return QFileInfo(path).isFile() ? path : QString();
}

QByteArray readResourceFile(const QString &path)
{
    QFile file(resourceFile(path));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

namespace {

// "./res/a.png" -> "./res/a@2x.png", the name Qt's own loaders look for.
QString doubleSizeName(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int cut = dot > slash ? dot : path.size();
    return path.left(cut) + QStringLiteral("@2x") + path.mid(cut);
}

} // namespace

QString resourcePictureFile(const QString &path, qreal devicePixelRatio, int *fileRatio)
{
    if (fileRatio)
        *fileRatio = 1;
    if (devicePixelRatio > 1.0 && !path.isEmpty()) {
        const QString twin = resourceFile(doubleSizeName(path));
        if (!twin.isEmpty()) {
            if (fileRatio)
                *fileRatio = 2;
            return twin;
        }
    }
    return resourceFile(path);
}

QPixmap resourcePixmap(const QString &path, qreal devicePixelRatio)
{
    int ratio = 1;
    const QString file = resourcePictureFile(path, devicePixelRatio, &ratio);
    QPixmap pixmap(file);
    // Qt's reader takes the ratio from the "@2x" name too, unless
    // QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING is set; ours does not depend on it.
    if (!pixmap.isNull())
        pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
