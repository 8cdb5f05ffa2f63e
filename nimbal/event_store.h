#pragma once

#include "event_line.h"

#include <QString>

namespace nimbal {

// Where NimbalWrap keeps its events and its configuration: the events file
// is $NIMBAL_EVENTS_FILE when set, otherwise "NimbalWrap/events.jsonl" in
// the machine's common application data folder; the configuration file
// "NimbalWrap.json" sits beside the events file.
QString eventsFilePath();
QString configFilePath();

// Appends one event, stamped with the current time, and returns once it is
// on disk. False when collection is switched off or writing failed.
bool recordEvent(const QList<EventPair> &pairs);
bool syncEvents();

// The collection switch of this installation; on unless switched off.
bool isCollectionEnabled();
bool setCollectionEnabled(bool enabled);

// The id of this installation, made on first use and kept in the
// configuration file; empty when it cannot be stored.
QByteArray userUid();
// Drops the id, so a later installation gets a new one.
bool forgetUserUid();

} // namespace nimbal
