#include "support/event_log.h"

#include <QFile>
#include <QJsonDocument>

EventLog::EventLog()
    : m_variable("NIMBAL_EVENTS_FILE", QFile::encodeName(m_dir.filePath(QStringLiteral("events.jsonl"))))
{
}

QString EventLog::path() const
{
    return m_dir.filePath(QStringLiteral("events.jsonl"));
}

QList<QJsonObject> EventLog::events() const
{
    QList<QJsonObject> events;
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return events;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        QJsonObject event = QJsonDocument::fromJson(line).object();
        event.remove(QStringLiteral("time"));
        events.append(event);
    }
    return events;
}

QList<QJsonObject> EventLog::withActivity(const QString &activity) const
{
    QList<QJsonObject> matching;
    for (const QJsonObject &event : events()) {
        if (event.value(QStringLiteral("Activity")).toString() == activity)
            matching.append(event);
    }
    return matching;
}

QJsonObject eventOf(const char *window, const char *activity, const char *attribute)
{
    QJsonObject event;
    if (window)
        event.insert(QStringLiteral("Window"), QString::fromUtf8(window));
    if (activity)
        event.insert(QStringLiteral("Activity"), QString::fromUtf8(activity));
    if (attribute)
        event.insert(QStringLiteral("Attribute"), QString::fromUtf8(attribute));
    return event;
}
