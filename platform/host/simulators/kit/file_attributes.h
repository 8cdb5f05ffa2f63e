#pragma once

#include <QJsonObject>
#include <QString>

namespace sim {

// The simulated file attributes live in the machine folder's
// attributes.json: {"E:\\autorun.inf": "RHSA", "E:\\Photos": "HS", ...},
// Windows paths mapped to attribute letters (R read-only, H hidden,
// S system, A archive, I not content indexed). Paths are matched without
// regard to case. A file without an entry has "A", a folder "", except a
// desktop.ini, which Windows writes hidden and system ("HSA").
namespace attributes {

const QString kDocument = QStringLiteral("attributes.json");

QString of(const QJsonObject &store, const QString &windowsPath, bool isFolder);
void set(QJsonObject &store, const QString &windowsPath, const QString &letters);
// Whether the entry has attributes of its own in the store.
bool isStored(const QJsonObject &store, const QString &windowsPath);

// The letters in attrib's order, without duplicates.
QString canonical(const QString &letters);

} // namespace attributes
} // namespace sim
