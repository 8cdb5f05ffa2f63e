#include "kit/file_attributes.h"

namespace sim {
namespace attributes {

namespace {

QString storedKey(const QJsonObject &store, const QString &windowsPath)
{
    for (auto it = store.begin(); it != store.end(); ++it) {
        if (it.key().compare(windowsPath, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return {};
}

} // namespace

QString canonical(const QString &letters)
{
    QString result;
    for (const QChar letter : QStringLiteral("RHSAI")) {
        if (letters.contains(letter, Qt::CaseInsensitive))
            result.append(letter);
    }
    return result;
}

QString of(const QJsonObject &store, const QString &windowsPath, bool isFolder)
{
    const QString key = storedKey(store, windowsPath);
    if (!key.isEmpty())
        return canonical(store.value(key).toString());
    if (isFolder)
        return QString();
    const QString name = windowsPath.mid(windowsPath.lastIndexOf(QLatin1Char('\\')) + 1);
    return name.compare(QLatin1String("desktop.ini"), Qt::CaseInsensitive) == 0 ? QStringLiteral("HSA")
                                                                               : QStringLiteral("A");
}

bool isStored(const QJsonObject &store, const QString &windowsPath)
{
    return !storedKey(store, windowsPath).isEmpty();
}

void set(QJsonObject &store, const QString &windowsPath, const QString &letters)
{
    const QString key = storedKey(store, windowsPath);
    if (!key.isEmpty())
        store.remove(key);
    store.insert(windowsPath, canonical(letters));
}

} // namespace attributes
} // namespace sim
