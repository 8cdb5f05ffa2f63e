#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>

namespace nimbal {

using EventPair = QPair<QByteArray, QByteArray>;

// One event as a JSON Lines record: {"time":"<UTC ISO 8601 with ms>", then
// every key with its value, in the order given, as JSON strings}, ending in
// a line break.
QByteArray eventLine(const QDateTime &time, const QList<EventPair> &pairs);

// `text` as a JSON string literal, quotes included. Text that is not valid
// UTF-8 is read as Latin-1, so every byte survives as some character.
QByteArray jsonString(const QByteArray &text);

bool isValidUtf8(const QByteArray &text);

} // namespace nimbal
