#include "stats/statistics_client.h"

#include "platform/process.h"
#include "stats/statistics.h"

namespace {

// Both entry points the program calls answer with one byte read as a boolean.
using SendInfoFunction = unsigned char (*)(int, int, ...);
using EndCacheFunction = unsigned char (*)();

// Keys and values of one event, in the order they are handed over.
struct EventPairs
{
    const char *texts[6] = {};
    int count = 0; // pairs

    void add(const char *key, const char *value)
    {
        if (!value)
            return;
        texts[2 * count] = key;
        texts[2 * count + 1] = value;
        ++count;
    }
};

unsigned char sendPairs(SendInfoFunction send, const EventPairs &pairs)
{
    const char *const *t = pairs.texts;
    const char *end = StatisticsClient::kEndMarker;
    switch (pairs.count) {
    case 1:
        return send(0, 0, t[0], t[1], end);
    case 2:
        return send(0, 0, t[0], t[1], t[2], t[3], end);
    case 3:
        return send(0, 0, t[0], t[1], t[2], t[3], t[4], t[5], end);
    default:
        return 0;
    }
}

} // namespace

const char *const StatisticsClient::kExportNames[EntryPointCount] = {
    "NimbalOpenSession",
    "NimbalCloseSession",
    "NimbalAddParamToSessionA",
    "NimbalAddParamToSessionW",
    "NimbalSendInfo",
    "NimbalEnableUserInfoCollect",
    "NimbalInstallConfigFilePath",
    "NimbalInstallInitUid",
    "NimbalUninstallStart",
    "NimbalUninstallEnd",
    "NimbalIsEnableUserInfoCollect",
    "NimbalEndCache",
    "NimbalGetUserUid",
};

const char StatisticsClient::kLibraryFileName[] = "NimbalWrap.DLL";
const char StatisticsClient::kEndMarker[] = "OQVGHF_{X33KHJ20-1Y4F-91l9-F970-7N08IDC2Z54X}";

QString StatisticsClient::libraryPathBeside(const QString &programFile)
{
    const QString programFolder = platform::folderOf(programFile);
    if (programFolder.isNull())
        return QString();
    const QString folder = programFile.left(programFolder.size() + 1); // with its separator
    const QString fileName = QLatin1String(kLibraryFileName);
    if (folder.size() + fileName.size() >= kMaxPathLength)
        return QString();
    return folder + fileName;
}

bool StatisticsClient::loadStatisticsLibrary(const QString &programFile)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const QString path = libraryPathBeside(programFile);
    if (path.isEmpty() || m_library)
        return false;
    m_library = platform::loadLibrary(path);
    if (!m_library)
        return false;
    bool complete = true;
    for (int i = 0; i < EntryPointCount; ++i) {
        m_entryPoints[i] = platform::resolveExport(m_library, kExportNames[i]);
        complete = complete && m_entryPoints[i];
    }
    return complete;
}

bool StatisticsClient::reportEvent(const char *window, const char *activity, const char *attribute)
{
    EventPairs pairs;
    pairs.add("Window", window);
    pairs.add("Activity", activity);
    pairs.add("Attribute", attribute);
    if (pairs.count == 0)
        return false;

    std::lock_guard<std::mutex> guard(m_lock);
    const auto send = reinterpret_cast<SendInfoFunction>(m_entryPoints[SendInfo]);
    return send && sendPairs(send, pairs) != 0;
}

bool StatisticsClient::flushStatistics()
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto endCache = reinterpret_cast<EndCacheFunction>(m_entryPoints[EndCache]);
    return endCache && endCache() != 0;
}

bool StatisticsClient::isLoaded() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_library != nullptr;
}

bool StatisticsClient::hasEntryPoint(EntryPoint entryPoint) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return entryPoint >= 0 && entryPoint < EntryPointCount && m_entryPoints[entryPoint];
}

StatisticsClient &StatisticsClient::instance()
{
    // Built on first use, which the static object below makes happen during
    // static initialisation; the library is never unloaded.
    static StatisticsClient client;
    static const bool loaded = client.loadStatisticsLibrary(platform::programFilePath());
    Q_UNUSED(loaded);
    return client;
}

namespace {
// Sets the client up before main() and so before the application object.
StatisticsClient &processClient = StatisticsClient::instance();
} // namespace

bool ReportEvent(const char *window, const char *activity, const char *attribute)
{
    return StatisticsClient::instance().reportEvent(window, activity, attribute);
}

bool FlushStatistics()
{
    return StatisticsClient::instance().flushStatistics();
}
