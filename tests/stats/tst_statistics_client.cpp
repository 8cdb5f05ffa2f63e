// The statistics client against a stand-in library that records every
// argument it receives.

#include "probe.h"

#include "platform/library.h"
#include "stats/statistics_client.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include <thread>
#include <vector>

namespace {

const QByteArray kMarker = "OQVGHF_{X33KHJ20-1Y4F-91l9-F970-7N08IDC2Z54X}";
// Data columns hold QByteArray, which has no null value, so this text marks a row whose argument
// must be passed as a null pointer.
const QByteArray kNull = "<null>";

const char *textOrNull(const QByteArray &text)
{
    // Only kNull maps to nullptr; empty text still passes a valid pointer, so the "empty window is
    // sent" row reaches the library as an empty string.
    return text == kNull ? nullptr : text.constData();
}

// The controls the stand-in library exports beside its entry points.
class DoubleControls
{
public:
    // Resolves four control exports from the library at the given path; an export that does not
    // resolve leaves its pointer null, which isValid reports.
    explicit DoubleControls(const QString &library)
    {
        platform::LibraryHandle handle = platform::loadLibrary(library);
        // The tests rely on reset setting the answer the library gives to later entry point calls
        // (1 for true, 0 for false) and clearing the calls recorded so far.
        m_reset = reinterpret_cast<void (*)(unsigned char)>(platform::resolveExport(handle, "NimbalDoubleReset"));
        m_count = reinterpret_cast<int (*)()>(platform::resolveExport(handle, "NimbalDoubleCallCount"));
        m_call = reinterpret_cast<int (*)(int, char *, int)>(platform::resolveExport(handle, "NimbalDoubleCall"));
        // The concurrency test compares this value with 1, reading it as the most calls that were
        // inside the library at the same time.
        m_mostInside = reinterpret_cast<int (*)()>(platform::resolveExport(handle, "NimbalDoubleMostInside"));
    }

    bool isValid() const { return m_reset && m_count && m_call && m_mostInside; }
    void reset(bool answer) { m_reset(answer ? 1 : 0); }
    int mostInside() const { return m_mostInside(); }

    // Every call received so far, each as its list of arguments.
    QList<QByteArrayList> calls() const
    {
        QList<QByteArrayList> result;
        // The first call, with a null buffer and size 0, returns the text's length; for "EndCache"
        // that is 8, so an 8-byte array is made.
        for (int i = 0; i < m_count(); ++i) {
            QByteArray text(m_call(i, nullptr, 0), '\0');
            // The size passed is one more than the text length to leave room for the terminator;
            // QByteArray keeps a writable '\0' just past its data.
            m_call(i, text.data(), text.size() + 1);
            // Arguments are joined by the 0x1f unit separator, so an empty argument becomes an
            // empty element of the list.
            result.append(text.split('\x1f'));
        }
        return result;
    }

private:
    void (*m_reset)(unsigned char) = nullptr;
    int (*m_count)() = nullptr;
    int (*m_call)(int, char *, int) = nullptr;
    int (*m_mostInside)() = nullptr;
};

// A program path inside the folder of a stand-in library.
QString programBeside(const QString &library)
{
    // The client takes a program file path and looks for its library in that program's folder, so
    // the program file itself need not exist.
    return QFileInfo(library).absolutePath() + QStringLiteral("/OrvaneTandry");
}

} // namespace

class StatisticsClientTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void libraryPathBesideProgram_data();
    void libraryPathBesideProgram();

    void reportEventHandsOverExactly_data();
    void reportEventHandsOverExactly();
    void flushCallsEndCache_data();
    void flushCallsEndCache();

    void completeLibraryResolvesEveryExport();
    void libraryIsLoadedOnlyOnce();
    void missingExportsLeaveTheOthersWorking();
    void absentLibraryChangesNothing();
    void damagedLibraryIsNeverLoaded_data();
    void damagedLibraryIsNeverLoaded();

    void libraryOnlyBesideTheProgramIsUsed_data();
    void libraryOnlyBesideTheProgramIsUsed();

    void concurrentCallsNeverOverlapInsideTheLibrary();

private:
    // These members are built with the test object, before initTestCase, and are used only after
    // initTestCase checks that they resolved.
    DoubleControls m_full{statstest::doubleLibrary(QStringLiteral("full"))};
    DoubleControls m_sendOnly{statstest::doubleLibrary(QStringLiteral("send-only"))};
};

void StatisticsClientTest::initTestCase()
{
    QVERIFY2(m_full.isValid(), "the stand-in library with all exports is not built");
    QVERIFY2(m_sendOnly.isValid(), "the stand-in library with NimbalSendInfo alone is not built");
    QVERIFY(QFileInfo::exists(statstest::probeProgram()));
}

void StatisticsClientTest::init()
{
    m_full.reset(true);
    m_sendOnly.reset(true);
}

void StatisticsClientTest::libraryPathBesideProgram_data()
{
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("expected");

    // In these rows the text after the last separator of either kind is replaced by
    // NimbalWrap.DLL; a path with no separator, or an empty path, yields an empty string.
    QTest::newRow("Windows path") << QStringLiteral("C:\\Program Files\\Orvane\\OrvaneTandry.exe")
                                  << QStringLiteral("C:\\Program Files\\Orvane\\NimbalWrap.DLL");
    QTest::newRow("Linux path") << QStringLiteral("/opt/orvane/OrvaneTandry")
                                << QStringLiteral("/opt/orvane/NimbalWrap.DLL");
    QTest::newRow("last separator wins, backslash") << QStringLiteral("/a/b\\c.exe")
                                                    << QStringLiteral("/a/b\\NimbalWrap.DLL");
    QTest::newRow("last separator wins, slash") << QStringLiteral("C:\\a\\b/c.exe")
                                                << QStringLiteral("C:\\a\\b/NimbalWrap.DLL");
    QTest::newRow("root folder") << QStringLiteral("/OrvaneTandry") << QStringLiteral("/NimbalWrap.DLL");
    QTest::newRow("no separator") << QStringLiteral("OrvaneTandry.exe") << QString();
    QTest::newRow("no path") << QString() << QString();

    // The folder with its separator plus the 14 characters of the name must
    // stay below 260.
    const QString fits = QStringLiteral("C:\\") + QString(241, QLatin1Char('a')) + QLatin1Char('\\');
    // 3 characters for "C:\", 241 for the name and 1 for the separator make 245; adding 14 gives
    // 259, one below the limit.
    QCOMPARE(fits.size(), 245);
    QTest::newRow("longest folder that fits") << fits + QStringLiteral("p.exe")
                                              << fits + QStringLiteral("NimbalWrap.DLL");
    // One more character makes 246 + 14 = 260, which reaches the limit, so an empty result is
    // expected.
    const QString tooLong = QStringLiteral("C:\\") + QString(242, QLatin1Char('a')) + QLatin1Char('\\');
    QTest::newRow("folder one too long") << tooLong + QStringLiteral("p.exe") << QString();
}

void StatisticsClientTest::libraryPathBesideProgram()
{
    QFETCH(QString, programFile);
    QFETCH(QString, expected);
    QCOMPARE(StatisticsClient::libraryPathBeside(programFile), expected);
}

void StatisticsClientTest::reportEventHandsOverExactly_data()
{
    QTest::addColumn<QByteArray>("window");
    QTest::addColumn<QByteArray>("activity");
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<bool>("libraryAnswer");
    QTest::addColumn<QByteArrayList>("expectedCall"); // empty: no call at all
    QTest::addColumn<bool>("expectedResult");

    const QByteArray attribute = "{\"AutoLaunch\": \"On\"}";
    // Expected layout: two "0" arguments, then a name and value pair for each non-null argument in
    // the order Window, Activity, Attribute, then kMarker.
    QTest::newRow("window, activity, attribute")
        << QByteArray("Home") << QByteArray("Click_Launch") << attribute << true
        << QByteArrayList{"0", "0", "Window", "Home", "Activity", "Click_Launch", "Attribute", attribute, kMarker}
        << true;
    QTest::newRow("window, activity")
        << QByteArray("Tray") << QByteArray("Click_Exit") << kNull << true
        << QByteArrayList{"0", "0", "Window", "Tray", "Activity", "Click_Exit", kMarker} << true;
    QTest::newRow("window, attribute")
        << QByteArray("Home") << kNull << attribute << true
        << QByteArrayList{"0", "0", "Window", "Home", "Attribute", attribute, kMarker} << true;
    QTest::newRow("window") << QByteArray("Tray") << kNull << kNull << true
                            << QByteArrayList{"0", "0", "Window", "Tray", kMarker} << true;
    QTest::newRow("activity, attribute")
        << kNull << QByteArray("Result_Enable") << attribute << true
        << QByteArrayList{"0", "0", "Activity", "Result_Enable", "Attribute", attribute, kMarker} << true;
    QTest::newRow("activity") << kNull << QByteArray("Click_OK") << kNull << true
                              << QByteArrayList{"0", "0", "Activity", "Click_OK", kMarker} << true;
    QTest::newRow("attribute") << kNull << kNull << attribute << true
                               << QByteArrayList{"0", "0", "Attribute", attribute, kMarker} << true;
    // With all three arguments null the library is never called and reportEvent returns false.
    QTest::newRow("nothing") << kNull << kNull << kNull << true << QByteArrayList() << false;
    QTest::newRow("empty window is sent")
        << QByteArray("") << QByteArray("Click_Close") << kNull << true
        << QByteArrayList{"0", "0", "Window", "", "Activity", "Click_Close", kMarker} << true;
    QTest::newRow("all empty")
        << QByteArray("") << QByteArray("") << QByteArray("") << true
        << QByteArrayList{"0", "0", "Window", "", "Activity", "", "Attribute", "", kMarker} << true;
    // The call is still recorded in full; only the return value follows the library's answer.
    QTest::newRow("library answers false")
        << QByteArray("Tray") << QByteArray("Click_Show") << kNull << false
        << QByteArrayList{"0", "0", "Window", "Tray", "Activity", "Click_Show", kMarker} << false;
}

void StatisticsClientTest::reportEventHandsOverExactly()
{
    QFETCH(QByteArray, window);
    QFETCH(QByteArray, activity);
    QFETCH(QByteArray, attribute);
    QFETCH(bool, libraryAnswer);
    QFETCH(QByteArrayList, expectedCall);
    QFETCH(bool, expectedResult);

    StatisticsClient client;
    client.loadStatisticsLibrary(programBeside(statstest::doubleLibrary(QStringLiteral("full"))));
    // Set after loading, which calls no entry point, so the answer applies to the report below and
    // the record starts empty.
    m_full.reset(libraryAnswer);

    QCOMPARE(client.reportEvent(textOrNull(window), textOrNull(activity), textOrNull(attribute)), expectedResult);

    QList<QByteArrayList> expectedCalls;
    // An empty expectedCall means no call is expected, so the record is compared with an empty
    // list.
    if (!expectedCall.isEmpty())
        expectedCalls.append(expectedCall);
    QCOMPARE(m_full.calls(), expectedCalls);
}

void StatisticsClientTest::flushCallsEndCache_data()
{
    QTest::addColumn<bool>("libraryAnswer");
    QTest::newRow("library answers true") << true;
    QTest::newRow("library answers false") << false;
}

void StatisticsClientTest::flushCallsEndCache()
{
    QFETCH(bool, libraryAnswer);
    StatisticsClient client;
    client.loadStatisticsLibrary(programBeside(statstest::doubleLibrary(QStringLiteral("full"))));
    m_full.reset(libraryAnswer);

    QCOMPARE(client.flushStatistics(), libraryAnswer);
    // A flush makes exactly one call, whose only argument is EndCache, and returns whatever the
    // library answers.
    QCOMPARE(m_full.calls(), QList<QByteArrayList>{QByteArrayList{"EndCache"}});
}

void StatisticsClientTest::completeLibraryResolvesEveryExport()
{
    StatisticsClient client;
    QVERIFY(client.loadStatisticsLibrary(programBeside(statstest::doubleLibrary(QStringLiteral("full")))));
    QVERIFY(client.isLoaded());
    // EntryPointCount and kExportNames are indexed together, so a failure message names the export
    // that did not resolve.
    for (int i = 0; i < StatisticsClient::EntryPointCount; ++i)
        QVERIFY2(client.hasEntryPoint(StatisticsClient::EntryPoint(i)), StatisticsClient::kExportNames[i]);
    // Resolving touches no entry point: nothing is called.
    QCOMPARE(m_full.calls(), QList<QByteArrayList>());
}

void StatisticsClientTest::libraryIsLoadedOnlyOnce()
{
    StatisticsClient client;
    QVERIFY(client.loadStatisticsLibrary(programBeside(statstest::doubleLibrary(QStringLiteral("full")))));
    QVERIFY(!client.loadStatisticsLibrary(programBeside(statstest::doubleLibrary(QStringLiteral("send-only")))));

    QVERIFY(client.reportEvent("Tray", nullptr, nullptr));
    QCOMPARE(m_full.calls().size(), 1);
    QCOMPARE(m_sendOnly.calls().size(), 0);
}

void StatisticsClientTest::missingExportsLeaveTheOthersWorking()
{
    StatisticsClient client;
    // Load returns false when any export is missing, yet the library stays loaded and the exports
    // it does have are callable.
    QVERIFY(!client.loadStatisticsLibrary(programBeside(statstest::doubleLibrary(QStringLiteral("send-only")))));
    QVERIFY(client.isLoaded());
    QVERIFY(client.hasEntryPoint(StatisticsClient::SendInfo));
    QVERIFY(!client.hasEntryPoint(StatisticsClient::EndCache));

    QVERIFY(client.reportEvent("WriteProtection", "Info_Start", nullptr));
    // EndCache did not resolve, so the flush returns false and adds no call to the record.
    QVERIFY(!client.flushStatistics());
    const QList<QByteArrayList> expected{
        QByteArrayList{"0", "0", "Window", "WriteProtection", "Activity", "Info_Start", kMarker}};
    QCOMPARE(m_sendOnly.calls(), expected);
}

void StatisticsClientTest::absentLibraryChangesNothing()
{
    QTemporaryDir emptyFolder;
    QVERIFY(emptyFolder.isValid());
    StatisticsClient client;
    // No library lies beside this program path, so nothing is loaded and every entry point stays
    // missing.
    QVERIFY(!client.loadStatisticsLibrary(emptyFolder.filePath(QStringLiteral("OrvaneTandry"))));
    QVERIFY(!client.isLoaded());
    for (int i = 0; i < StatisticsClient::EntryPointCount; ++i)
        QVERIFY(!client.hasEntryPoint(StatisticsClient::EntryPoint(i)));
    QVERIFY(!client.reportEvent("Tray", "Click_Exit", nullptr));
    // Even empty strings, which would be sent if a library were loaded, return false here.
    QVERIFY(!client.reportEvent("", "", ""));
    QVERIFY(!client.flushStatistics());
}

void StatisticsClientTest::damagedLibraryIsNeverLoaded_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<double>("keptPart"); // of the library's bytes, for a cut copy
    QTest::newRow("headers only") << QStringLiteral("cut") << 0.02;
    QTest::newRow("cut in half") << QStringLiteral("cut") << 0.5;
    // A negative part keeps every byte but the last.
    QTest::newRow("last byte missing") << QStringLiteral("cut") << -1.0;
    QTest::newRow("empty file") << QStringLiteral("cut") << 0.0;
    QTest::newRow("folder") << QStringLiteral("folder") << 0.0;
    QTest::newRow("named pipe") << QStringLiteral("fifo") << 0.0;
}

// A library cut short would be mapped past its end by the loader, which
// kills the process; one that is no regular file would block it.
void StatisticsClientTest::damagedLibraryIsNeverLoaded()
{
#ifdef Q_OS_WIN
    QSKIP("the Windows loader checks a library's size itself");
#else
    QFETCH(QString, damage);
    QFETCH(double, keptPart);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QLatin1String(StatisticsClient::kLibraryFileName));
    if (damage == QLatin1String("cut")) {
        QFile whole(statstest::doubleLibrary(QStringLiteral("full")));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        // For a 10000-byte library, 0.02 keeps 200 bytes, 0.5 keeps 5000, -1.0 keeps 9999 and 0.0
        // keeps none.
        const int kept = keptPart < 0 ? bytes.size() - 1 : int(bytes.size() * keptPart);
        QFile cut(path);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        QCOMPARE(cut.write(bytes.left(kept)), qint64(kept));
    } else if (damage == QLatin1String("folder")) {
        // A folder with the library's file name takes the library's place.
        QVERIFY(QDir().mkpath(path));
    } else {
        // A named pipe takes the library's place; mkfifo returns 0 on success.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    }
    StatisticsClient client;
    // The program path lies in the same temporary folder as the damaged library, so the client
    // looks at that file.
    QVERIFY(!client.loadStatisticsLibrary(folder.filePath(QStringLiteral("OrvaneTandry"))));
    QVERIFY(!client.isLoaded());
    QVERIFY(!client.reportEvent("Tray", "Click_Exit", nullptr));
#endif
}

void StatisticsClientTest::libraryOnlyBesideTheProgramIsUsed_data()
{
    QTest::addColumn<bool>("besideProgram");
    QTest::addColumn<bool>("inWorkingFolder");
    QTest::addColumn<bool>("onSearchPath");
    QTest::addColumn<bool>("used");

    // Only rows with the library beside the program expect it to be used; copies in the working
    // folder or on the search path must be ignored.
    QTest::newRow("beside the program") << true << false << false << true;
    QTest::newRow("beside the program and in the working folder") << true << true << false << true;
    QTest::newRow("absent") << false << false << false << false;
    QTest::newRow("only in the working folder") << false << true << false << false;
    QTest::newRow("only on the search path") << false << false << true << false;
    QTest::newRow("working folder and search path") << false << true << true << false;
}

// A copy of the probe program plays the program: its client is set up by
// static initialisation and looks beside its own file, as the program's does.
void StatisticsClientTest::libraryOnlyBesideTheProgramIsUsed()
{
    QFETCH(bool, besideProgram);
    QFETCH(bool, inWorkingFolder);
    QFETCH(bool, onSearchPath);
    QFETCH(bool, used);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString programFolder = root.filePath(QStringLiteral("program"));
    const QString workingFolder = root.filePath(QStringLiteral("work"));
    const QString searchFolder = root.filePath(QStringLiteral("search"));
    for (const QString &folder : {programFolder, workingFolder, searchFolder})
        QVERIFY(QDir().mkpath(folder));

    const QString library = statstest::doubleLibrary(QStringLiteral("full"));
    // The probe program is copied so that its client looks for the library in programFolder.
    QVERIFY(statstest::copyInto(statstest::probeProgram(), programFolder));
    if (besideProgram)
        QVERIFY(statstest::copyInto(library, programFolder));
    if (inWorkingFolder)
        QVERIFY(statstest::copyInto(library, workingFolder));
    if (onSearchPath)
        QVERIFY(statstest::copyInto(library, searchFolder));

    QProcessEnvironment environment = statstest::probeEnvironment();
    const QString native = QDir::toNativeSeparators(searchFolder);
    // The search folder is put first on PATH and is the only entry of LD_LIBRARY_PATH, so a load
    // that searched these paths would find the copy placed there.
    environment.insert(QStringLiteral("PATH"), native + QDir::listSeparator() + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), native);

    const QString program = QDir(programFolder).filePath(QFileInfo(statstest::probeProgram()).fileName());
    // The probe is started in workingFolder, so a copy there would be found if the current folder
    // were searched.
    const QByteArrayList output = statstest::runProbe(
        program, {QStringLiteral("event"), QStringLiteral("Tray"), QStringLiteral("Click_Exit"), QStringLiteral("-"),
                  QStringLiteral("flush")},
        workingFolder, environment);
    // The probe prints one line per command, "event" or "flush" followed by 1 or 0, so both lines
    // must show the same outcome.
    const QByteArray answer = used ? "1" : "0";
    QCOMPARE(output, (QByteArrayList{"event " + answer, "flush " + answer}));
}

void StatisticsClientTest::concurrentCallsNeverOverlapInsideTheLibrary()
{
    StatisticsClient client;
    // One client is shared by all threads below and loaded before any of them starts.
    client.loadStatisticsLibrary(programBeside(statstest::doubleLibrary(QStringLiteral("full"))));

    const int threadCount = 4;
    const int eventsPerThread = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The client is captured by reference so all threads use the same instance; t is captured
        // by value because the loop variable changes.
        threads.emplace_back([&client, t] {
            const QByteArray window = "W" + QByteArray::number(t);
            for (int i = 0; i < eventsPerThread; ++i) {
                // Thread 0 flushes before events 0, 4, …, 36, which makes 40 / 4 = 10 flushes.
                if (t == 0 && i % 4 == 0)
                    client.flushStatistics();
                client.reportEvent(window.constData(), QByteArray::number(i).constData(), nullptr);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    // A value of 1 means no two calls were ever inside the library together, so the client let
    // only one in at a time.
    QCOMPARE(m_full.mostInside(), 1);

    // Every event arrived whole, and each thread's in the order it sent them.
    QHash<QByteArray, int> nextOf;
    int flushes = 0;
    int events = 0;
    for (const QByteArrayList &call : m_full.calls()) {
        if (call == QByteArrayList{"EndCache"}) {
            ++flushes;
            continue;
        }
        // Seven arguments: "0", "0", "Window", the window, "Activity", the index and kMarker; a
        // torn or mixed call fails here.
        QCOMPARE(call.size(), 7);
        QCOMPARE(call.at(6), kMarker);
        const QByteArray window = call.at(3);
        QCOMPARE(call.at(5).toInt(), nextOf.value(window));
        nextOf[window] = call.at(5).toInt() + 1;
        ++events;
    }
    // 4 threads × 40 events = 160 events.
    QCOMPARE(events, threadCount * eventsPerThread);
    QCOMPARE(flushes, eventsPerThread / 4);
}

QTEST_GUILESS_MAIN(StatisticsClientTest)
#include "tst_statistics_client.moc"
