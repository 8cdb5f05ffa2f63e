#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace host {

// The simulated registry, stored in the machine folder's registry.json as
// {"keys": {"HKEY_LOCAL_MACHINE\\SOFTWARE\\...": {"<value>": {"type": 1,
// "data": "<hex bytes>", "text": "<readable copy>"}}}}. Key and value names
// are matched without regard to case, as Windows does. Results are Windows
// error codes (0 success, 2 not found, 5 access denied, 1009 damaged
// registry.json, which is then left as it is).
namespace hive {

QString normalisedPath(const QString &path); // single backslashes, no trailing one

// Writing below HKEY_LOCAL_MACHINE needs an administrator, and the profile's
// "faults": {"registryDenied": [...]} names keys that refuse changes.
bool isWriteDenied(const QString &key);

bool keyExists(const QString &key);
long createKey(const QString &key);
long deleteKey(const QString &key);
// The key with all its subkeys, in one change.
long deleteTree(const QString &key);
QStringList subKeys(const QString &key);
QStringList valueNames(const QString &key);

long queryValue(const QString &key, const QString &name, QByteArray *data, quint32 *type);
long setValue(const QString &key, const QString &name, quint32 type, const QByteArray &data);
long deleteValue(const QString &key, const QString &name);

// The same changes on a registry.json document already read, for changes
// that write the registry together with other files.
const QString kDocumentName = QStringLiteral("registry.json");
void createKeyIn(QJsonObject &document, const QString &key);
long queryValueIn(const QJsonObject &document, const QString &key, const QString &name, QByteArray *data, quint32 *type);
long setValueIn(QJsonObject &document, const QString &key, const QString &name, quint32 type, const QByteArray &data);

// The readable form stored beside the raw bytes.
QJsonObject encodeValue(quint32 type, const QByteArray &data);

} // namespace hive
} // namespace host
