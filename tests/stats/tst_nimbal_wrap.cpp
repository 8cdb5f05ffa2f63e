// Our NimbalWrap.DLL: the event line format, and events reported through
// the statistics client landing in the events file, from threads and from
// several processes.

#include "probe.h"

#include "nimbal/event_line.h"
#include "platform/library.h"
#include "stats/statistics_client.h"
#include "support/machine_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <thread>
#include <vector>

namespace {

const char kMarker[] = "OQVGHF_{X33KHJ20-1Y4F-91l9-F970-7N08IDC2Z54X}";
const QByteArray kNull = "<null>";

const char *textOrNull(const QByteArray &text)
{
    return text == kNull ? nullptr : text.constData();
}

// The real library's exports, called directly where the program never does.
struct NimbalExports
{
    explicit NimbalExports(const QString &path)
    {
        platform::LibraryHandle library = platform::loadLibrary(path);
        resolve(library, "NimbalSendInfo", sendInfo);
        resolve(library, "NimbalEndCache", endCache);
        resolve(library, "NimbalOpenSession", openSession);
        resolve(library, "NimbalCloseSession", closeSession);
        resolve(library, "NimbalAddParamToSessionA", addParamA);
        resolve(library, "NimbalAddParamToSessionW", addParamW);
        resolve(library, "NimbalEnableUserInfoCollect", enableCollect);
        resolve(library, "NimbalIsEnableUserInfoCollect", isCollectEnabled);
        resolve(library, "NimbalInstallConfigFilePath", configFilePath);
        resolve(library, "NimbalInstallInitUid", installInitUid);
        resolve(library, "NimbalUninstallStart", uninstallStart);
        resolve(library, "NimbalUninstallEnd", uninstallEnd);
        resolve(library, "NimbalGetUserUid", getUserUid);
    }

    template <typename Function>
    void resolve(platform::LibraryHandle library, const char *name, Function &function)
    {
        function = reinterpret_cast<Function>(platform::resolveExport(library, name));
        complete = complete && function;
    }

    static QByteArray text(int (*copy)(char *, int))
    {
        const int length = copy(nullptr, 0);
        if (length < 0)
            return QByteArray();
        QByteArray result(length, '\0');
        copy(result.data(), result.size() + 1);
        return result;
    }

    bool complete = true;
    unsigned char (*sendInfo)(int, int, ...) = nullptr;
    unsigned char (*endCache)() = nullptr;
    int (*openSession)() = nullptr;
    unsigned char (*closeSession)(int) = nullptr;
    unsigned char (*addParamA)(int, const char *, const char *) = nullptr;
    unsigned char (*addParamW)(int, const wchar_t *, const wchar_t *) = nullptr;
    unsigned char (*enableCollect)(unsigned char) = nullptr;
    unsigned char (*isCollectEnabled)() = nullptr;
    int (*configFilePath)(char *, int) = nullptr;
    unsigned char (*installInitUid)() = nullptr;
    unsigned char (*uninstallStart)() = nullptr;
    unsigned char (*uninstallEnd)() = nullptr;
    int (*getUserUid)(char *, int) = nullptr;
};

// 64 pairs, the most one event may carry.
#define PAIRS_4 "k", "v", "k", "v", "k", "v", "k", "v"
#define PAIRS_16 PAIRS_4, PAIRS_4, PAIRS_4, PAIRS_4
#define PAIRS_64 PAIRS_16, PAIRS_16, PAIRS_16, PAIRS_16

} // namespace

class NimbalWrapTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void jsonString_data();
    void jsonString();
    void eventLine_data();
    void eventLine();

    void reportedEventReachesTheFile_data();
    void reportedEventReachesTheFile();
    void flushSucceeds();
    void eventsFromSeveralThreadsKeepTheirOrder();
    void eventsFromTwoProcessesAllArrive();
    void brokenLastLineIsClosedFirst();
    void defaultFileIsInsideTheMachineFolder();

    void sendInfoRefusesMalformedLists();
    void sessionRecordsItsPairs();
    void userUidStaysUntilUninstalled();
    void collectionSwitch();
    void damagedConfigurationKeepsCollectionOff_data();
    void damagedConfigurationKeepsCollectionOff();
    void configFilePathIsBesideTheEvents();

private:
    QByteArrayList eventLines() const;
    // What follows the "time" field of a line, after checking its form.
    static QByteArray afterTime(const QByteArray &line);
    void verifyBursts(const QByteArrayList &lines, const QByteArrayList &tags, int threads, int events);

    NimbalExports m_exports{statstest::realLibrary()};
    StatisticsClient m_client;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_eventsFile;
};

void NimbalWrapTest::initTestCase()
{
    QVERIFY2(m_exports.complete, "NimbalWrap.DLL is not built beside the suite, or lacks exports");
    QVERIFY(m_client.loadStatisticsLibrary(statstest::binFolder() + QStringLiteral("/OrvaneTandry")));
}

void NimbalWrapTest::init()
{
    m_folder.reset(new QTemporaryDir);
    QVERIFY(m_folder->isValid());
    m_eventsFile = m_folder->filePath(QStringLiteral("events.jsonl"));
    qputenv("NIMBAL_EVENTS_FILE", QFile::encodeName(m_eventsFile));
}

void NimbalWrapTest::cleanup()
{
    qunsetenv("NIMBAL_EVENTS_FILE");
}

QByteArrayList NimbalWrapTest::eventLines() const
{
    QFile file(m_eventsFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray all = file.readAll();
    if (all.endsWith('\n'))
        all.chop(1);
    return all.isEmpty() ? QByteArrayList() : all.split('\n');
}

QByteArray NimbalWrapTest::afterTime(const QByteArray &line)
{
    static const QRegularExpression form(
        QStringLiteral("^\\{\"time\":\"(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z)\""));
    const QRegularExpressionMatch match = form.match(QString::fromUtf8(line));
    if (!match.hasMatch())
        return "bad time: " + line;
    if (!QDateTime::fromString(match.captured(1), Qt::ISODateWithMs).isValid())
        return "invalid time: " + line;
    return line.mid(match.capturedLength());
}

void NimbalWrapTest::jsonString_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("plain") << QByteArray("Click_Exit") << QByteArray("\"Click_Exit\"")
                           << QStringLiteral("Click_Exit");
    QTest::newRow("empty") << QByteArray("") << QByteArray("\"\"") << QString();
    QTest::newRow("quotes") << QByteArray("{\"Disableresult\": \"Success\"}")
                            << QByteArray("\"{\\\"Disableresult\\\": \\\"Success\\\"}\"")
                            << QStringLiteral("{\"Disableresult\": \"Success\"}");
    QTest::newRow("backslash") << QByteArray("E:\\tmp.txt") << QByteArray("\"E:\\\\tmp.txt\"")
                               << QStringLiteral("E:\\tmp.txt");
    QTest::newRow("line breaks and tab") << QByteArray("a\nb\r\tc") << QByteArray("\"a\\nb\\r\\tc\"")
                                         << QStringLiteral("a\nb\r\tc");
    QTest::newRow("backspace and form feed") << QByteArray("\b\f") << QByteArray("\"\\b\\f\"")
                                             << QStringLiteral("\b\f");
    QTest::newRow("other control bytes") << QByteArray("\x01\x1f\x7f", 3) << QByteArray("\"\\u0001\\u001f\x7f\"")
                                         << QStringLiteral("\x01\x1f\x7f");
    QTest::newRow("UTF-8 kept") << QByteArray("Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\x92\xbe")
                                << QByteArray("\"Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\x92\xbe\"")
                                << QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac \xf0\x9f\x92\xbe");
    QTest::newRow("8-bit text read as Latin-1") << QByteArray("Gr\xf6\xdf" "e") << QByteArray("\"Gr\xc3\xb6\xc3\x9f" "e\"")
                                                << QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e");
    QTest::newRow("cut UTF-8 sequence") << QByteArray("\xe2\x82") << QByteArray("\"\xc3\xa2\xc2\x82\"")
                                        << QString::fromUtf8("\xc3\xa2\xc2\x82");
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QByteArray("\"\xc3\x80\xc2\xaf\"")
                                    << QString::fromUtf8("\xc3\x80\xc2\xaf");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("\"\xc3\xad\xc2\xa0\xc2\x80\"")
                               << QString::fromUtf8("\xc3\xad\xc2\xa0\xc2\x80");
    QTest::newRow("USB inventory")
        << QByteArray("{\"USBinfo\": {\"USB2\": [Kingston \"DT\" 1.0, 14.65 GB],\"USB3\": [, 0.00 GB]}}")
        << QByteArray("\"{\\\"USBinfo\\\": {\\\"USB2\\\": [Kingston \\\"DT\\\" 1.0, 14.65 GB],"
                      "\\\"USB3\\\": [, 0.00 GB]}}\"")
        << QStringLiteral("{\"USBinfo\": {\"USB2\": [Kingston \"DT\" 1.0, 14.65 GB],\"USB3\": [, 0.00 GB]}}");
}

void NimbalWrapTest::jsonString()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QFETCH(QString, readBack);

    const QByteArray json = nimbal::jsonString(text);
    QCOMPARE(json, expected);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson("[" + json + "]", &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(document.array().at(0).toString(), readBack);
}

void NimbalWrapTest::eventLine_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QByteArrayList>("keysAndValues");
    QTest::addColumn<QByteArray>("expected");

    const QDateTime utc(QDate(2024, 3, 5), QTime(7, 8, 9, 45), Qt::UTC);
    QTest::newRow("one pair") << utc << QByteArrayList{"Window", "Tray"}
                              << QByteArray("{\"time\":\"2024-03-05T07:08:09.045Z\",\"Window\":\"Tray\"}\n");
    QTest::newRow("keys in the order given")
        << utc << QByteArrayList{"Window", "", "Activity", "Click_Close"}
        << QByteArray("{\"time\":\"2024-03-05T07:08:09.045Z\",\"Window\":\"\",\"Activity\":\"Click_Close\"}\n");
    QTest::newRow("order kept when not alphabetical")
        << utc << QByteArrayList{"Zeta", "1", "Alpha", "2"}
        << QByteArray("{\"time\":\"2024-03-05T07:08:09.045Z\",\"Zeta\":\"1\",\"Alpha\":\"2\"}\n");
    QTest::newRow("key escaped too") << utc << QByteArrayList{"a\"b", "c"}
                                     << QByteArray("{\"time\":\"2024-03-05T07:08:09.045Z\",\"a\\\"b\":\"c\"}\n");
    QTest::newRow("local time written as UTC")
        << QDateTime(QDate(2024, 12, 31), QTime(23, 30, 0, 0), Qt::OffsetFromUTC, -3600)
        << QByteArrayList{"Window", "Tray"}
        << QByteArray("{\"time\":\"2025-01-01T00:30:00.000Z\",\"Window\":\"Tray\"}\n");
}

void NimbalWrapTest::eventLine()
{
    QFETCH(QDateTime, time);
    QFETCH(QByteArrayList, keysAndValues);
    QFETCH(QByteArray, expected);

    QList<nimbal::EventPair> pairs;
    for (int i = 0; i + 1 < keysAndValues.size(); i += 2)
        pairs.append({keysAndValues.at(i), keysAndValues.at(i + 1)});
    QCOMPARE(nimbal::eventLine(time, pairs), expected);
}

void NimbalWrapTest::reportedEventReachesTheFile_data()
{
    QTest::addColumn<QByteArray>("window");
    QTest::addColumn<QByteArray>("activity");
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<QByteArray>("expected"); // the line after its time field

    QTest::newRow("start") << QByteArray("WriteProtection") << QByteArray("Info_Start") << kNull
                           << QByteArray(",\"Window\":\"WriteProtection\",\"Activity\":\"Info_Start\"}");
    QTest::newRow("box closed before its window was set")
        << QByteArray("") << QByteArray("Click_Close") << kNull
        << QByteArray(",\"Window\":\"\",\"Activity\":\"Click_Close\"}");
    QTest::newRow("launch at login") << QByteArray("Home") << QByteArray("Click_Launch")
                                     << QByteArray("{\"AutoLaunch\": \"Off\"}")
                                     << QByteArray(",\"Window\":\"Home\",\"Activity\":\"Click_Launch\","
                                                   "\"Attribute\":\"{\\\"AutoLaunch\\\": \\\"Off\\\"}\"}");
    QTest::newRow("file fixing result")
        << QByteArray("FileFixing") << QByteArray("Result_Execute")
        << QByteArray("{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\"}")
        << QByteArray(",\"Window\":\"FileFixing\",\"Activity\":\"Result_Execute\",\"Attribute\":"
                      "\"{\\\"Executeresult\\\": \\\"Success\\\",\\\"ShowHiddenfiles\\\": \\\"On\\\","
                      "\\\"CheckandFix\\\": \\\"On\\\"}\"}");
    QTest::newRow("USB inventory")
        << QByteArray("WriteProtection") << QByteArray("Info_USBinfo")
        << QByteArray("{\"USBinfo\": {\"USB2\": [SanDisk\\Ultra \xe9, 14.65 GB]}}")
        << QByteArray(",\"Window\":\"WriteProtection\",\"Activity\":\"Info_USBinfo\",\"Attribute\":"
                      "\"{\\\"USBinfo\\\": {\\\"USB2\\\": [SanDisk\\\\Ultra \xc3\xa9, 14.65 GB]}}\"}");
    QTest::newRow("attribute only") << kNull << kNull << QByteArray("x")
                                    << QByteArray(",\"Attribute\":\"x\"}");
}

void NimbalWrapTest::reportedEventReachesTheFile()
{
    QFETCH(QByteArray, window);
    QFETCH(QByteArray, activity);
    QFETCH(QByteArray, attribute);
    QFETCH(QByteArray, expected);

    QVERIFY(m_client.reportEvent(textOrNull(window), textOrNull(activity), textOrNull(attribute)));
    const QByteArrayList lines = eventLines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(afterTime(lines.first()), expected);
    QVERIFY(QJsonDocument::fromJson(lines.first()).isObject());
}

void NimbalWrapTest::flushSucceeds()
{
    QVERIFY(m_client.flushStatistics()); // nothing recorded yet
    QVERIFY(m_client.reportEvent("Tray", "Click_Exit", nullptr));
    QVERIFY(m_client.flushStatistics());
    QCOMPARE(eventLines().size(), 1);
}

void NimbalWrapTest::verifyBursts(const QByteArrayList &lines, const QByteArrayList &tags, int threads, int events)
{
    QCOMPARE(lines.size(), tags.size() * threads * events);
    QHash<QByteArray, int> nextOf; // "<tag> T<t>" -> next event number
    static const QRegularExpression form(QStringLiteral(
        "^,\"Window\":\"(\\w+)\",\"Activity\":\"(T\\d+)\",\"Attribute\":\"\\{\\\\\"n\\\\\": \\\\\"(\\d+)\\\\\"\\}\"\\}$"));
    for (const QByteArray &line : lines) {
        const QRegularExpressionMatch match = form.match(QString::fromUtf8(afterTime(line)));
        QVERIFY2(match.hasMatch(), line.constData());
        const QByteArray sender = match.captured(1).toUtf8() + ' ' + match.captured(2).toUtf8();
        QCOMPARE(match.captured(3).toInt(), nextOf.value(sender));
        nextOf[sender] = match.captured(3).toInt() + 1;
    }
    QCOMPARE(nextOf.size(), tags.size() * threads);
    for (const int next : nextOf)
        QCOMPARE(next, events);
}

void NimbalWrapTest::eventsFromSeveralThreadsKeepTheirOrder()
{
    const int threadCount = 4;
    const int eventsPerThread = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([this, t] {
            const QByteArray activity = "T" + QByteArray::number(t);
            for (int i = 0; i < eventsPerThread; ++i) {
                const QByteArray attribute = "{\"n\": \"" + QByteArray::number(i) + "\"}";
                m_client.reportEvent("inproc", activity.constData(), attribute.constData());
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    verifyBursts(eventLines(), {"inproc"}, threadCount, eventsPerThread);
}

void NimbalWrapTest::eventsFromTwoProcessesAllArrive()
{
    const int threadCount = 3;
    const int eventsPerThread = 20;
    QProcessEnvironment environment = statstest::probeEnvironment();
    environment.insert(QStringLiteral("NIMBAL_EVENTS_FILE"), m_eventsFile);
    const QStringList tags{QStringLiteral("first"), QStringLiteral("second")};

    std::vector<std::unique_ptr<QProcess>> probes;
    for (const QString &tag : tags) {
        probes.emplace_back(new QProcess);
        probes.back()->setProcessEnvironment(environment);
        probes.back()->start(statstest::probeProgram(),
                             {QStringLiteral("burst"), tag, QString::number(threadCount),
                              QString::number(eventsPerThread)});
    }
    for (auto &probe : probes) {
        QVERIFY(probe->waitForFinished(120000)); // a bound against a hang
        QCOMPARE(probe->exitCode(), 0);
        QCOMPARE(probe->readAllStandardOutput().trimmed(), "burst " + QByteArray::number(threadCount * eventsPerThread));
    }
    verifyBursts(eventLines(), {"first", "second"}, threadCount, eventsPerThread);
}

void NimbalWrapTest::brokenLastLineIsClosedFirst()
{
    QFile file(m_eventsFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"time\":\"2024-01-01T00:00:00.000Z\",\"Win");
    file.close();

    QVERIFY(m_client.reportEvent("Tray", "Click_Show", nullptr));
    const QByteArrayList lines = eventLines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QByteArray("{\"time\":\"2024-01-01T00:00:00.000Z\",\"Win"));
    QCOMPARE(afterTime(lines.at(1)), QByteArray(",\"Window\":\"Tray\",\"Activity\":\"Click_Show\"}"));
}

void NimbalWrapTest::defaultFileIsInsideTheMachineFolder()
{
#ifdef Q_OS_WIN
    QSKIP("On Windows the file lies in the common application data folder");
#else
    MachineFixture machine;
    QVERIFY(machine.isValid());
    qunsetenv("NIMBAL_EVENTS_FILE");
    m_eventsFile = machine.path(QStringLiteral("ProgramData/NimbalWrap/events.jsonl"));

    QVERIFY(m_client.reportEvent("WriteProtection", "Info_Start", nullptr));
    const QByteArrayList lines = eventLines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(afterTime(lines.first()), QByteArray(",\"Window\":\"WriteProtection\",\"Activity\":\"Info_Start\"}"));
#endif
}

void NimbalWrapTest::sendInfoRefusesMalformedLists()
{
    const char *none = nullptr;
    QCOMPARE(m_exports.sendInfo(0, 0, kMarker), 0); // no pair
    QCOMPARE(m_exports.sendInfo(0, 0, "Window", none), 0);
    QCOMPARE(m_exports.sendInfo(0, 0, "Window", "Tray", none), 0);
    QCOMPARE(m_exports.sendInfo(0, 0, PAIRS_64, "k", "v", kMarker), 0);
    QCOMPARE(eventLines(), QByteArrayList());

    // The leading integers carry nothing; the marker is compared by content.
    const QByteArray copiedMarker(kMarker);
    QCOMPARE(m_exports.sendInfo(7, -1, "Window", "Tray", copiedMarker.constData()), 1);
    QCOMPARE(m_exports.sendInfo(0, 0, PAIRS_64, kMarker), 1);
    const QByteArrayList lines = eventLines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(afterTime(lines.at(0)), QByteArray(",\"Window\":\"Tray\"}"));
    QCOMPARE(lines.at(1).count(",\"k\":\"v\""), 64);
}

void NimbalWrapTest::sessionRecordsItsPairs()
{
    const int session = m_exports.openSession();
    QVERIFY(session > 0);
    QVERIFY(m_exports.openSession() != session);
    QCOMPARE(m_exports.addParamA(session, "Window", "Setup"), 1);
    QCOMPARE(m_exports.addParamW(session, L"Activity", L"Gr\u00f6\u00dfe"), 1);
    QCOMPARE(m_exports.addParamA(session, "Window", nullptr), 0);
    QCOMPARE(m_exports.closeSession(session), 1);
    QCOMPARE(m_exports.closeSession(session), 0); // already closed
    QCOMPARE(m_exports.addParamA(session, "Window", "late"), 0);

    const int empty = m_exports.openSession();
    QCOMPARE(m_exports.closeSession(empty), 1); // nothing to record

    const QByteArrayList lines = eventLines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(afterTime(lines.first()), QByteArray(",\"Window\":\"Setup\",\"Activity\":\"Gr\xc3\xb6\xc3\x9f" "e\"}"));
}

void NimbalWrapTest::userUidStaysUntilUninstalled()
{
    const QByteArray uid = NimbalExports::text(m_exports.getUserUid);
    QCOMPARE(uid.size(), 36);
    QCOMPARE(NimbalExports::text(m_exports.getUserUid), uid);
    QCOMPARE(m_exports.installInitUid(), 1);
    QCOMPARE(NimbalExports::text(m_exports.getUserUid), uid);
    // Kept in the configuration file, so the next run reads the same id.
    QFile config(QString::fromUtf8(NimbalExports::text(m_exports.configFilePath)));
    QVERIFY(config.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(config.readAll()).object().value(QStringLiteral("userUid")).toString().toLatin1(),
             uid);
    // Windows cannot replace a file that is held open.
    config.close();

    QCOMPARE(m_exports.uninstallStart(), 1);
    QCOMPARE(m_exports.uninstallEnd(), 1);
    const QByteArray next = NimbalExports::text(m_exports.getUserUid);
    QCOMPARE(next.size(), 36);
    QVERIFY(next != uid);

    const QByteArrayList lines = eventLines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(afterTime(lines.at(0)), QByteArray(",\"Activity\":\"Uninstall_Start\"}"));
    QCOMPARE(afterTime(lines.at(1)), QByteArray(",\"Activity\":\"Uninstall_End\"}"));
}

void NimbalWrapTest::collectionSwitch()
{
    QCOMPARE(m_exports.isCollectEnabled(), 1);
    QCOMPARE(m_exports.enableCollect(0), 1);
    QCOMPARE(m_exports.isCollectEnabled(), 0);
    QVERIFY(!m_client.reportEvent("Tray", "Click_Show", nullptr));
    QCOMPARE(eventLines(), QByteArrayList());

    QCOMPARE(m_exports.enableCollect(1), 1);
    QCOMPARE(m_exports.isCollectEnabled(), 1);
    QVERIFY(m_client.reportEvent("Tray", "Click_Show", nullptr));
    QCOMPARE(eventLines().size(), 1);
}

void NimbalWrapTest::damagedConfigurationKeepsCollectionOff_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("readable");
    QTest::newRow("cut short") << QByteArray("{\n    \"collectUserInfo\": false,\n    \"userUid\": \"5f1c") << false;
    QTest::newRow("garbage") << QByteArray("\x01\x02not json\xff") << false;
    QTest::newRow("a list") << QByteArray("[false]") << false;
    QTest::newRow("switch as text") << QByteArray("{\"collectUserInfo\": \"false\"}") << true;
    QTest::newRow("switch as number") << QByteArray("{\"collectUserInfo\": 0}") << true;
}

// A user's "off" survives damage to the file: collection stays off until
// it is set again, and the file is not rewritten from the defaults.
void NimbalWrapTest::damagedConfigurationKeepsCollectionOff()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, readable);
    const QString path = QString::fromUtf8(NimbalExports::text(m_exports.configFilePath));
    QFile config(path);
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(stored);
    config.close();
    const QJsonValue storedSwitch = QJsonDocument::fromJson(stored).object().value(QStringLiteral("collectUserInfo"));

    QCOMPARE(m_exports.isCollectEnabled(), 0);
    QVERIFY(!m_client.reportEvent("Tray", "Click_Show", nullptr));
    QCOMPARE(m_exports.sendInfo(0, 0, "Activity", "Direct", kMarker, nullptr), 0);
    NimbalExports::text(m_exports.getUserUid);
    m_exports.installInitUid();
    QCOMPARE(eventLines(), QByteArrayList());
    QVERIFY(config.open(QIODevice::ReadOnly));
    const QByteArray after = config.readAll();
    config.close();
    if (readable)
        QCOMPARE(QJsonDocument::fromJson(after).object().value(QStringLiteral("collectUserInfo")), storedSwitch);
    else
        QCOMPARE(after, stored);

    QCOMPARE(m_exports.enableCollect(1), 1);
    QCOMPARE(m_exports.isCollectEnabled(), 1);
    QVERIFY(m_client.reportEvent("Tray", "Click_Show", nullptr));
    QCOMPARE(eventLines().size(), 1);
}

void NimbalWrapTest::configFilePathIsBesideTheEvents()
{
    const QByteArray expected = m_folder->filePath(QStringLiteral("NimbalWrap.json")).toUtf8();
    QCOMPARE(NimbalExports::text(m_exports.configFilePath), expected);

    char small[4] = {'x', 'x', 'x', 'x'};
    QCOMPARE(m_exports.configFilePath(small, sizeof small), expected.size());
    QCOMPARE(small[0], 'x'); // too small: left alone
}

QTEST_GUILESS_MAIN(NimbalWrapTest)
#include "tst_nimbal_wrap.moc"
