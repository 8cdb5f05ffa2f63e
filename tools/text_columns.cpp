#include "tools/text_columns.h"

namespace text_columns {

bool isWide(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3)
        || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
        || (u >= 0xFFE0 && u <= 0xFFE6);
}

int columns(const QString &text)
{
    int count = 0;
    for (const QChar c : text)
        count += isWide(c) ? 2 : 1;
    return count;
}

QString joined(const QString &left, const QString &right)
{
    if (left.isEmpty() || right.isEmpty())
        return left + right;
    const bool tight = isWide(left.back()) || isWide(right.front());
    return tight ? left + right : left + QLatin1Char(' ') + right;
}

} // namespace text_columns
