#include "registry_hive.h"

#include "machine.h"
#include "platform/registry.h"

#include <QJsonArray>

#include <functional>

namespace host {
namespace hive {

namespace {

const QString kDocument = QStringLiteral("registry.json");
const QString kKeys = QStringLiteral("keys");

// The stored spelling of `key`, or an empty text when it does not exist.
QString storedKey(const QJsonObject &keys, const QString &key)
{
    const QString wanted = normalisedPath(key);
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (it.key().compare(wanted, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return {};
}

QString storedValue(const QJsonObject &values, const QString &name)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

bool isChildOf(const QString &candidate, const QString &parent)
{
    return candidate.size() > parent.size() + 1
        && candidate.startsWith(parent + QLatin1Char('\\'), Qt::CaseInsensitive)
        && candidate.indexOf(QLatin1Char('\\'), parent.size() + 1) < 0;
}

// The result of a change: `result` when the document was written (or
// needed no write), else why not.
long outcome(bool written, long result)
{
    if (written)
        return result;
    return Machine::lastProblem().kind == MachineProblem::Damaged ? platform::reg::kBadDatabase : platform::reg::kAccessDenied;
}

// Runs `change` on the keys of registry.json with the stored spelling of
// `key` and stores the result; kFileNotFound when there is no such key.
long changeExistingKey(const QString &key, const std::function<long(QJsonObject &keys, const QString &existing)> &change)
{
    long result = platform::reg::kFileNotFound;
    const bool ok = Machine::updateDocument(kDocument, [&](QJsonObject &document) {
        QJsonObject keys = document.value(kKeys).toObject();
        const QString existing = storedKey(keys, key);
        if (existing.isEmpty())
            return;
        result = change(keys, existing);
        document.insert(kKeys, keys);
    });
    return outcome(ok, result);
}

} // namespace

QString normalisedPath(const QString &path)
{
    QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

QJsonObject encodeValue(quint32 type, const QByteArray &data)
{
    QJsonObject value{{QStringLiteral("type"), int(type)},
                      {QStringLiteral("data"), QString::fromLatin1(data.toHex())}};
    if (type == platform::reg::kTypeSz || type == platform::reg::kTypeExpandSz)
        value.insert(QStringLiteral("text"), platform::registryTextValue(data));
    else if (type == platform::reg::kTypeDword && data.size() == 4)
        value.insert(QStringLiteral("dword"), double(platform::registryDwordValue(data)));
    return value;
}

bool isWriteDenied(const QString &key)
{
    const QString path = normalisedPath(key);
    if (path.startsWith(QLatin1String("HKEY_LOCAL_MACHINE"), Qt::CaseInsensitive) && !Machine::isAdministrator())
        return true;
    const QJsonArray denied = Machine::faults().value(QStringLiteral("registryDenied")).toArray();
    for (const QJsonValue &entry : denied) {
        if (normalisedPath(entry.toString()).compare(path, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool keyExists(const QString &key)
{
    const QJsonObject keys = Machine::readDocument(kDocument).value(kKeys).toObject();
    return !storedKey(keys, key).isEmpty();
}

void createKeyIn(QJsonObject &document, const QString &key)
{
    QJsonObject keys = document.value(kKeys).toObject();
    // Create every missing key from the root down.
    const QStringList parts = normalisedPath(key).split(QLatin1Char('\\'));
    QString path;
    for (const QString &part : parts) {
        path = path.isEmpty() ? part : path + QLatin1Char('\\') + part;
        const QString existing = storedKey(keys, path);
        if (existing.isEmpty())
            keys.insert(path, QJsonObject());
        else
            path = existing;
    }
    document.insert(kKeys, keys);
}

long createKey(const QString &key)
{
    if (normalisedPath(key).isEmpty())
        return platform::reg::kFileNotFound;
    const bool ok = Machine::updateDocument(kDocument, [&](QJsonObject &document) { createKeyIn(document, key); });
    return outcome(ok, platform::reg::kSuccess);
}

long deleteKey(const QString &key)
{
    return changeExistingKey(key, [](QJsonObject &keys, const QString &existing) {
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            if (isChildOf(it.key(), existing))
                return platform::reg::kAccessDenied; // a key with subkeys stays
        }
        keys.remove(existing);
        return platform::reg::kSuccess;
    });
}

long deleteTree(const QString &key)
{
    return changeExistingKey(key, [](QJsonObject &keys, const QString &existing) {
        for (const QString &stored : keys.keys()) {
            if (stored.compare(existing, Qt::CaseInsensitive) == 0
                || stored.startsWith(existing + QLatin1Char('\\'), Qt::CaseInsensitive))
                keys.remove(stored);
        }
        return platform::reg::kSuccess;
    });
}

QStringList subKeys(const QString &key)
{
    const QJsonObject keys = Machine::readDocument(kDocument).value(kKeys).toObject();
    const QString existing = storedKey(keys, key);
    QStringList children;
    if (existing.isEmpty())
        return children;
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (isChildOf(it.key(), existing))
            children.append(it.key());
    }
    return children;
}

QStringList valueNames(const QString &key)
{
    const QJsonObject keys = Machine::readDocument(kDocument).value(kKeys).toObject();
    const QString existing = storedKey(keys, key);
    return existing.isEmpty() ? QStringList() : keys.value(existing).toObject().keys();
}

long queryValue(const QString &key, const QString &name, QByteArray *data, quint32 *type)
{
    return queryValueIn(Machine::readDocument(kDocument), key, name, data, type);
}

long queryValueIn(const QJsonObject &document, const QString &key, const QString &name, QByteArray *data, quint32 *type)
{
    const QJsonObject keys = document.value(kKeys).toObject();
    const QString existing = storedKey(keys, key);
    if (existing.isEmpty())
        return platform::reg::kFileNotFound;
    const QJsonObject values = keys.value(existing).toObject();
    const QString valueName = storedValue(values, name);
    if (valueName.isNull())
        return platform::reg::kFileNotFound;
    const QJsonObject value = values.value(valueName).toObject();
    if (data)
        *data = QByteArray::fromHex(value.value(QStringLiteral("data")).toString().toLatin1());
    if (type)
        *type = quint32(value.value(QStringLiteral("type")).toInt());
    return platform::reg::kSuccess;
}

long setValueIn(QJsonObject &document, const QString &key, const QString &name, quint32 type, const QByteArray &data)
{
    QJsonObject keys = document.value(kKeys).toObject();
    const QString existing = storedKey(keys, key);
    if (existing.isEmpty())
        return platform::reg::kFileNotFound;
    QJsonObject values = keys.value(existing).toObject();
    const QString old = storedValue(values, name);
    if (!old.isNull())
        values.remove(old);
    values.insert(name, encodeValue(type, data));
    keys.insert(existing, values);
    document.insert(kKeys, keys);
    return platform::reg::kSuccess;
}

long setValue(const QString &key, const QString &name, quint32 type, const QByteArray &data)
{
    long result = platform::reg::kFileNotFound;
    const bool ok = Machine::updateDocument(kDocument, [&](QJsonObject &document) {
        result = setValueIn(document, key, name, type, data);
    });
    return outcome(ok, result);
}

long deleteValue(const QString &key, const QString &name)
{
    return changeExistingKey(key, [&](QJsonObject &keys, const QString &existing) {
        QJsonObject values = keys.value(existing).toObject();
        const QString old = storedValue(values, name);
        if (old.isNull())
            return platform::reg::kFileNotFound;
        values.remove(old);
        keys.insert(existing, values);
        return platform::reg::kSuccess;
    });
}

} // namespace hive
} // namespace host
