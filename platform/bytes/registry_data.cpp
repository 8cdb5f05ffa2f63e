#include "platform/registry.h"

#include <QtEndian>

namespace platform {

QByteArray registryText(const QString &text, int blockChars)
{
    const int chars = qMax(text.size() + 1, blockChars);
    QByteArray data(chars * 2, '\0');
    for (int i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), data.data() + 2 * i);
    return data;
}

QString registryTextValue(const QByteArray &data)
{
    QString text;
    for (int i = 0; i + 1 < data.size(); i += 2) {
        const quint16 unit = qFromLittleEndian<quint16>(data.constData() + i);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

QByteArray registryDword(quint32 value)
{
    QByteArray data(4, '\0');
    qToLittleEndian<quint32>(value, data.data());
    return data;
}

quint32 registryDwordValue(const QByteArray &data)
{
    if (data.size() < 4)
        return 0;
    return qFromLittleEndian<quint32>(data.constData());
}

} // namespace platform
