#pragma once

#include <QJsonObject>
#include <QList>
#include <QTemporaryDir>

#include "support/scoped_environment.h"

// Points NimbalWrap.DLL (loaded by the program's statistics client from
// the test's own folder) at a fresh events file for as long as it lives.
class EventLog
{
public:
    EventLog();
    EventLog(const EventLog &) = delete;
    EventLog &operator=(const EventLog &) = delete;

    QString path() const;
    // Every event recorded so far, without its "time" member.
    QList<QJsonObject> events() const;
    // The events whose "Activity" is `activity`.
    QList<QJsonObject> withActivity(const QString &activity) const;

private:
    QTemporaryDir m_dir;
    ScopedEnvironment m_variable;
};

// {"Window": window, "Activity": activity[, "Attribute": attribute]}; a
// null text leaves its key out.
QJsonObject eventOf(const char *window, const char *activity, const char *attribute = nullptr);
