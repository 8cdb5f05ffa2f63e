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

// The configuration as stored; false when it exists but cannot be read or
// is not a JSON object, so that damage is never taken for the defaults.
bool readConfig(QJsonObject *config)
{
    QFile file(configFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return !file.exists();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    *config = document.object();
    return true;
}

// Reads, changes and atomically replaces the configuration under the lock;
// `change` returns false to leave the file alone. Readers take the lock too:
// on Windows a file held open cannot be replaced. A damaged file is given
// to `change` as null (`damaged` set) and only replaced when it asks to.
bool updateConfig(const std::function<bool(QJsonObject &, bool damaged)> &change)
{
    const QString path = configFilePath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    std::lock_guard<std::mutex> guard(configMutex());
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.lock())
        return false;
    QJsonObject config;
    const bool damaged = !readConfig(&config);
    if (!change(config, damaged))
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
    // Anything but a stored "true" or no switch at all keeps a user who may
    // have switched it off switched off: damage must not switch it back on.
    bool enabled = false;
    updateConfig([&enabled](QJsonObject &config, bool damaged) {
        const QJsonValue stored = config.value(kCollectKey);
        enabled = !damaged && (stored.isUndefined() || (stored.isBool() && stored.toBool()));
        return false;
    });
    return enabled;
}

bool setCollectionEnabled(bool enabled)
{
    // Setting it again is the user's own answer, and replaces a damaged file.
    return updateConfig([enabled](QJsonObject &config, bool) {
        config.insert(kCollectKey, enabled);
        return true;
    });
}

QByteArray userUid()
{
    QByteArray uid;
    const bool stored = updateConfig([&uid](QJsonObject &config, bool damaged) {
        if (damaged)
            return false; // never rewritten from defaults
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
    bool forgotten = true;
    const bool stored = updateConfig([&forgotten](QJsonObject &config, bool damaged) {
        forgotten = !damaged;
        if (damaged || !config.contains(kUidKey))
            return false;
        config.remove(kUidKey);
        return true;
    });
    return stored && forgotten;
}

} // namespace nimbal
