#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// The lines the test doubles of diskpart.exe and chkdsk.exe wrote to their
// log (ORVANE_DOUBLES_LOG), in order.
inline QStringList readDoublesLog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
