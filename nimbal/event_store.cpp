#include "event_store.h"

#include "platform/common_app_data.h"
#include "platform/durable_append.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QUuid>

#include <functional>
#include <mutex>

namespace nimbal {

namespace {

const char kEventsVariable[] = "NIMBAL_EVENTS_FILE";
const QLatin1String kUidKey("userUid");
const QLatin1String kCollectKey("collectUserInfo");

// Threads of one process take this before the lock file, which only
// separates processes reliably.
std::mutex &configMutex()
{
    static std::mutex mutex;
    return mutex;
}

QJsonObject readConfig()
{
    QFile file(configFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? document.object() : QJsonObject();
}

// Reads, changes and atomically replaces the configuration under the lock;
// `change` returns false to leave the file alone. Readers take the lock too:
// on Windows a file held open cannot be replaced.
bool updateConfig(const std::function<bool(QJsonObject &)> &change)
{
    const QString path = configFilePath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    std::lock_guard<std::mutex> guard(configMutex());
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.lock())
        return false;
    QJsonObject config = readConfig();
    if (!change(config))
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(config).toJson(QJsonDocument::Indented));
    return file.commit();
}

} // namespace

QString eventsFilePath()
{
    const QString chosen = qEnvironmentVariable(kEventsVariable);
    if (!chosen.isEmpty())
        return QDir::fromNativeSeparators(chosen);
    const QString common = platform::commonAppDataFolder();
    if (common.isEmpty())
        return QString();
    return common + QStringLiteral("/NimbalWrap/events.jsonl");
}

QString configFilePath()
{
    const QString events = eventsFilePath();
    if (events.isEmpty())
        return QString();
    return QFileInfo(events).absolutePath() + QStringLiteral("/NimbalWrap.json");
}

bool recordEvent(const QList<EventPair> &pairs)
{
    if (!isCollectionEnabled())
        return false;
    const QString path = eventsFilePath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return platform::appendDurably(path, eventLine(QDateTime::currentDateTimeUtc(), pairs));
}

bool syncEvents()
{
    const QString path = eventsFilePath();
    return !path.isEmpty() && platform::syncFile(path);
}

bool isCollectionEnabled()
{
    // Most installations never write a configuration: skip the lock then.
    if (!QFileInfo::exists(configFilePath()))
        return true;
    bool enabled = true;
    updateConfig([&enabled](QJsonObject &config) {
        enabled = config.value(kCollectKey).toBool(true);
        return false;
    });
    return enabled;
}

bool setCollectionEnabled(bool enabled)
{
    return updateConfig([enabled](QJsonObject &config) {
        config.insert(kCollectKey, enabled);
        return true;
    });
}

QByteArray userUid()
{
    QByteArray uid;
    const bool stored = updateConfig([&uid](QJsonObject &config) {
        uid = config.value(kUidKey).toString().toLatin1();
        if (!uid.isEmpty())
            return false;
        uid = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        config.insert(kUidKey, QString::fromLatin1(uid));
        return true;
    });
    return stored ? uid : QByteArray();
}

bool forgetUserUid()
{
    return updateConfig([](QJsonObject &config) {
        if (!config.contains(kUidKey))
            return false;
        config.remove(kUidKey);
        return true;
    });
}

} // namespace nimbal
