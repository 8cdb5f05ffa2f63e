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
