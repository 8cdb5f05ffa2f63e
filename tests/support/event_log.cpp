#include "support/event_log.h"

#include <QFile>
#include <QJsonDocument>

EventLog::EventLog()
{
    m_hadPrevious = qEnvironmentVariableIsSet("NIMBAL_EVENTS_FILE");
    m_previous = qgetenv("NIMBAL_EVENTS_FILE");
    qputenv("NIMBAL_EVENTS_FILE", QFile::encodeName(path()));
}

EventLog::~EventLog()
{
    if (m_hadPrevious)
        qputenv("NIMBAL_EVENTS_FILE", m_previous);
    else
        qunsetenv("NIMBAL_EVENTS_FILE");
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
