/*
 * Tests the splash window against a simulated machine and a device trace. The window's size,
 * picture, icon and animation come from files under a res directory in the current directory.
 * initTestCase writes those files into one temporary directory and leaves a second one empty, and
 * each test switches the current directory to pick one. Each test also gets a fresh MachineFixture
 * and a reset device trace, and cleanup checks that no device handle is still open before the
 * fixture is deleted. The scan tests drive showAndWait, often from zero-delay timers that fire
 * inside its wait loop.
 */
#include "drive_test_support.h"
#include "drives/get_driver_info.h"
#include "drives/splash_win.h"
#include "platform/host/device_trace.h"
#include "support/event_log.h"

// The cache's size in KiB, which Qt exports for tests.
#define Q_TEST_QPIXMAPCACHE
#include <QPixmapCache>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMovie>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace drive_test;

// The splash window: its look, its wait for the scan, no overlapping scans,
// and nothing left behind.
class TestSplashWin : public QObject
{
    Q_OBJECT

private slots:
    // Runs once: builds the two resource directories that every later test switches between.
    void initTestCase();
    // init and cleanup run around every test, so each test starts from a new machine, an empty
    // device trace and the resource directory.
    void init();
    void cleanup();

    void centredPosition_data();
    void centredPosition();
    void windowBuiltFromResources();
    void paintsItsPicture_data();
    void paintsItsPicture();
    void showAndWaitReturnsAfterScan_data();
    void showAndWaitReturnsAfterScan();
    void earlyLoopExitStillWaitsForScan();
    void scanReportsThroughStatistics_data();
    void scanReportsThroughStatistics();
    void secondSplashWaitsForRunningScan();
    void hundredSplashesLeaveNothing();
    void splashIconsShareTheirPixmaps();
    void destroyedWithoutShowing();

private:
    void useResources(bool present);

    // Working directory at start-up; cleanup returns to it so the temporary directories are never
    // left as the current directory.
    QString m_startDir;
    // Holds res/start-bg.png, res/icon.ico and res/loading.gif; its sibling stays empty so the
    // window is built with every file missing.
    QTemporaryDir m_withResources;
    QTemporaryDir m_withoutResources;
    // Owned here: created in init and deleted in cleanup.
    MachineFixture *m_machine = nullptr;
};

namespace {

// A 1x1 animated GIF of two frames (black, white), 100 ms each, looping.
QByteArray twoFrameGif()
{
    return QByteArray::fromHex("474946383961" "01000100" "800000" "000000" "ffffff"
                               "21ff0b" "4e45545343415045322e30" "03010000" "00"
                               "21f904000a000000" "2c0000000001000100" "00" "0202440100"
                               "21f904000a000000" "2c0000000001000100" "00" "02024c0100"
                               "3b");
}

// Size of the background picture written in initTestCase; a splash built from it must take exactly
// this size.
const QSize kBackgroundSize(320, 200);

// QPointer fields turn null once their object is deleted, so a copy kept after the splash is gone
// shows whether each part was freed.
struct SplashParts
{
    QPointer<QEventLoop> waitLoop;
    QPointer<QThread> scanThread;
    QPointer<QLabel> label;
    QPointer<QMovie> movie;
};

// The label is the first QLabel child found, and the movie is whatever that label shows; with no
// label the movie stays null.
SplashParts partsOf(const CSplashWin &splash)
{
    SplashParts parts;
    parts.waitLoop = splash.waitLoop();
    parts.scanThread = splash.scanThread();
    parts.label = splash.findChild<QLabel *>();
    parts.movie = parts.label ? parts.label->movie() : nullptr;
    return parts;
}

} // namespace

void TestSplashWin::initTestCase()
{
    m_startDir = QDir::currentPath();
    QVERIFY(m_withResources.isValid() && m_withoutResources.isValid());
    // Only the resource directory gets files; the other temporary directory is left empty on
    // purpose.
    QDir res(m_withResources.path());
    QVERIFY(res.mkpath(QStringLiteral("res")));
    QImage background(kBackgroundSize, QImage::Format_RGB32);
    background.fill(Qt::darkBlue);
    // A uniform dark blue picture lets paintsItsPicture check single pixels.
    QVERIFY(background.save(res.filePath(QStringLiteral("res/start-bg.png")), "PNG"));
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    QVERIFY(icon.save(res.filePath(QStringLiteral("res/icon.ico")), "ICO"));
    QFile gif(res.filePath(QStringLiteral("res/loading.gif")));
    QVERIFY(gif.open(QIODevice::WriteOnly));
    // The written byte count must equal the GIF's length, so a short write fails here and not
    // later in a window test.
    QCOMPARE(gif.write(twoFrameGif()), qint64(twoFrameGif().size()));
}

void TestSplashWin::init()
{
    m_machine = new MachineFixture;
    QVERIFY(m_machine->isValid());
    host::resetDeviceTrace();
    useResources(true);
}

void TestSplashWin::cleanup()
{
    QDir::setCurrent(m_startDir);
    // Runs after every test; any device opened by a scan and not closed shows up here.
    QCOMPARE(host::deviceTrace().openNow, 0);
    delete m_machine;
    m_machine = nullptr;
}

void TestSplashWin::useResources(bool present)
{
    // Wrapped in QVERIFY so that a failed directory change ends the test at once.
    QVERIFY(QDir::setCurrent(present ? m_withResources.path() : m_withoutResources.path()));
}

void TestSplashWin::centredPosition_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("position");

    // Each axis is (area extent - window extent) / 2, e.g. (1920-600)/2 = 660 and (1040-400)/2 =
    // 320.
    QTest::newRow("full HD, task bar at the bottom") << QRect(0, 0, 1920, 1040) << QSize(600, 400) << QPoint(660, 320);
    // The area starts at x = 60, yet the expected x is (1860-600)/2 = 630 with no 60 added; only
    // the width and height count.
    QTest::newRow("task bar at the left: origin ignored") << QRect(60, 0, 1860, 1080) << QSize(600, 400)
                                                          << QPoint(630, 340);
    QTest::newRow("task bar at the top: origin ignored") << QRect(0, 48, 1920, 1032) << QSize(600, 400)
                                                         << QPoint(660, 316);
    // (1921-600)/2 = 660.5 and (1041-400)/2 = 320.5 are both truncated.
    QTest::newRow("odd remainder dropped") << QRect(0, 0, 1921, 1041) << QSize(600, 400) << QPoint(660, 320);
    // (501-600)/2 = -49.5 becomes -49, rounding toward zero, and (300-400)/2 = -50: the window may
    // start off screen.
    QTest::newRow("window larger than the area") << QRect(0, 0, 501, 300) << QSize(600, 400) << QPoint(-49, -50);
    // A zero window size gives the area's centre, 800/2 and 600/2.
    QTest::newRow("no natural size") << QRect(0, 0, 800, 600) << QSize(0, 0) << QPoint(400, 300);
}

void TestSplashWin::centredPosition()
{
    QFETCH(QRect, area);
    QFETCH(QSize, window);
    QFETCH(QPoint, position);
    QCOMPARE(CSplashWin::centredPosition(area, window), position);
}

void TestSplashWin::windowBuiltFromResources()
{
    CSplashWin splash(nullptr);
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(splash.isWindow());
    QCOMPARE(splash.windowTitle(), QStringLiteral("Orvane Tandry"));
    QVERIFY(!splash.windowIcon().isNull());
    QCOMPARE(splash.size(), kBackgroundSize);
    // The expected position uses the same helper with the primary screen's available area and the
    // background's size.
    QCOMPARE(splash.pos(),
             CSplashWin::centredPosition(QGuiApplication::primaryScreen()->availableGeometry(), kBackgroundSize));

    QVERIFY(splash.layout());
    QCOMPARE(splash.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(splash.contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(splash.layout()->count(), 1);
    // The single layout item, the animated label, sits bottom centre over the painted background.
    QCOMPARE(splash.layout()->itemAt(0)->alignment(), Qt::AlignHCenter | Qt::AlignBottom);

    const SplashParts parts = partsOf(splash);
    QVERIFY(parts.movie);
    QCOMPARE(parts.movie->frameCount(), 2);
    QCOMPARE(parts.movie->state(), QMovie::Running);
    QVERIFY(parts.waitLoop);
    QVERIFY(parts.scanThread);
    // Construction creates the scan thread but does not start it.
    QVERIFY(!parts.scanThread->isRunning());
}

void TestSplashWin::paintsItsPicture_data()
{
    QTest::addColumn<bool>("resources");
    QTest::addColumn<bool>("pictureShown");

    QTest::newRow("picture present") << true << true;
    QTest::newRow("picture missing") << false << false;
}

void TestSplashWin::paintsItsPicture()
{
    QFETCH(bool, resources);
    QFETCH(bool, pictureShown);
    useResources(resources);
    CSplashWin splash(nullptr);
    // Painted twice: the picture is decoded once and kept for later paints.
    for (int paint = 0; paint < 2; ++paint) {
        // grab renders the widget into a pixmap, so this reads back the pixels the window actually
        // paints.
        const QImage painted = splash.grab().toImage();
        QCOMPARE(painted.size(), splash.size());
        const QRgb corner = painted.pixel(1, 1);
        // With the files present, pixel (1,1) is the background's dark blue; with them missing it
        // must be some other colour.
        QCOMPARE(corner == QColor(Qt::darkBlue).rgb(), pictureShown);
        // The top-right pixel must match the top-left, so whatever is painted, picture or not, is
        // uniform across the top.
        QCOMPARE(painted.pixel(painted.width() - 2, 1) == corner, true);
    }
}

void TestSplashWin::showAndWaitReturnsAfterScan_data()
{
    QTest::addColumn<bool>("resources");
    QTest::addColumn<bool>("volumes");
    QTest::addColumn<int>("reports");

    // Each row gives the number of statistics reports expected: a scan that finds devices sends
    // one, and a scan of empty storage sends none.
    QTest::newRow("slow devices") << true << true << 1;
    QTest::newRow("scan that ends at once") << true << false << 0;
    QTest::newRow("resource files missing") << false << true << 1;
}

void TestSplashWin::showAndWaitReturnsAfterScan()
{
    QFETCH(bool, resources);
    QFETCH(bool, volumes);
    QFETCH(int, reports);
    useResources(resources);
    if (volumes)
        m_machine->setProfileEntry(QStringLiteral("faults"), QJsonObject{{QStringLiteral("deviceDelayMs"), 10}});
    else
        setStorage(*m_machine, QJsonArray(), QJsonArray());

    ReportRecorder recorder;
    CSplashWin splash(nullptr);
    bool shownWhileWaiting = false;
    // A zero-delay timer runs only once an event loop runs, which here is the splash's own wait
    // loop, so this records whether the window is visible during the wait.
    QTimer::singleShot(0, &splash, [&splash, &shownWhileWaiting] { shownWhileWaiting = splash.isVisible(); });
    splash.showAndWait();

    QVERIFY(shownWhileWaiting);
    QVERIFY(splash.scanThread()->isFinished());
    QCOMPARE(recorder.events().size(), reports);
    // The cache was rebuilt before the wait ended.
    if (volumes) {
        host::resetDeviceTrace();
        // Right after the reset, the list still has 4 entries and no device is opened, so the scan
        // must have filled the driver cache before showAndWait returned.
        QCOMPARE(CGetDriverInfo::GetInstance()->GetDriverList(false).size(), 4);
        QCOMPARE(host::deviceTrace().totalOpens(), 0);
    }
}

void TestSplashWin::earlyLoopExitStillWaitsForScan()
{
    // A 10 ms delay per device keeps the scan running well past the zero-delay timer below.
    m_machine->setProfileEntry(QStringLiteral("faults"), QJsonObject{{QStringLiteral("deviceDelayMs"), 10}});
    CSplashWin splash(nullptr);
    // Something else ends the wait loop before the scan is over (an
    // application exit ends every nested loop).
    QTimer::singleShot(0, &splash, [&splash] { splash.waitLoop()->exit(1); });
    splash.showAndWait();
    // Even though the loop was ended early, showAndWait must not return before the scan thread has
    // finished.
    QVERIFY(splash.scanThread()->isFinished());
}

void TestSplashWin::scanReportsThroughStatistics_data()
{
    QTest::addColumn<bool>("usbPresent");
    QTest::addColumn<int>("reports");

    QTest::newRow("stick and SD card") << true << 1;
    QTest::newRow("local disks only") << false << 0;
}

void TestSplashWin::scanReportsThroughStatistics()
{
    QFETCH(bool, usbPresent);
    QFETCH(int, reports);
    if (!usbPresent)
        setStorage(*m_machine, QJsonArray{disk(0, 11)},
                   QJsonArray{volume(QStringLiteral("C:\\"), QStringLiteral("OS"), 0)});

    // The real statistics client and library, called from the scan thread.
    EventLog log;
    {
        CSplashWin splash(nullptr);
        splash.showAndWait();
    }
    const QList<QJsonObject> events = log.withActivity(QStringLiteral("Info_USBinfo"));
    QCOMPARE(events.size(), reports);
    if (reports)
        QCOMPARE(events.first(),
                 eventOf("WriteProtection", "Info_USBinfo",
                         "{\"USBinfo\": {\"USB2\": [KingstonDataTraveler 3.0PMAP, 14.65 GB],"
                         "\"USB3\": [SD SC32G8.0, 29.72 GB]}}"));
}

void TestSplashWin::secondSplashWaitsForRunningScan()
{
    // 20 ms per device keeps the first scan running when the nested splash starts.
    m_machine->setProfileEntry(QStringLiteral("faults"), QJsonObject{{QStringLiteral("deviceDelayMs"), 20}});
    ReportRecorder recorder;
    CSplashWin first(nullptr);
    bool firstScanWasRunning = false;
    bool secondReturnedAfterItsScan = false;
    // A second "Show" handled inside the first splash's wait loop.
    QTimer::singleShot(0, &first, [&] {
        firstScanWasRunning = first.scanThread()->isRunning();
        CSplashWin second(nullptr);
        second.showAndWait();
        secondReturnedAfterItsScan = second.scanThread()->isFinished();
    });
    first.showAndWait();

    QVERIFY(firstScanWasRunning);
    QVERIFY(secondReturnedAfterItsScan);
    QVERIFY(first.scanThread()->isFinished());
    const host::DeviceTrace trace = host::deviceTrace();
    // Two scans each list volumes and open C: once, and mostOpenAtOnce of 1 proves they never held
    // devices at the same time: the second waited for the first.
    QCOMPARE(trace.volumeListCalls, 2);
    QCOMPARE(trace.opens.value("\\\\.\\C:"), 2);
    QCOMPARE(trace.mostOpenAtOnce, 1);
    QCOMPARE(recorder.events().size(), 2);
}

void TestSplashWin::hundredSplashesLeaveNothing()
{
    setStorage(*m_machine, QJsonArray{disk(0, 11)}, QJsonArray{volume(QStringLiteral("C:\\"), QStringLiteral("OS"), 0)});
    const int windowsBefore = QApplication::topLevelWidgets().size();
    QList<SplashParts> left;
    for (int i = 0; i < 100; ++i) {
        CSplashWin splash(nullptr);
        left.append(partsOf(splash));
        QVERIFY(left.last().movie && left.last().waitLoop && left.last().scanThread);
        splash.showAndWait();
    }
    // Deferred deletions are only carried out when their posted events are processed, so this
    // flushes them before the QPointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const SplashParts &parts : left) {
        QVERIFY(!parts.waitLoop);
        QVERIFY(!parts.scanThread);
        QVERIFY(!parts.label);
        QVERIFY(!parts.movie); // its frame timer went with it
    }
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    // Exactly one volume listing per showAndWait, so no splash scanned twice or skipped its scan.
    QCOMPARE(host::deviceTrace().volumeListCalls, 100);
}

void TestSplashWin::splashIconsShareTheirPixmaps()
{
    // The window system asks the window icon for pixmaps of its sizes; those
    // are cached by icon. New splashes must not grow the cache.
    int pixmapsMissing = 0;
    // Builds a fresh splash, asks its icon for five common sizes and returns the icon's cache key;
    // the splash is destroyed on return.
    const auto askForPixmaps = [&pixmapsMissing] {
        CSplashWin splash(nullptr);
        for (const int side : {16, 24, 32, 48, 64})
            pixmapsMissing += splash.windowIcon().pixmap(side, side).isNull() ? 1 : 0;
        return splash.windowIcon().cacheKey();
    };
    const qint64 firstKey = askForPixmaps();
    const int cachedAfterFirst = QPixmapCache::totalUsed();
    // The first round must put pixmaps into the cache, or the equality checks below would prove
    // nothing.
    QVERIFY(cachedAfterFirst > 0);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(askForPixmaps(), firstKey);
    // Twenty more splashes share the first icon's key and leave the cache total unchanged, so they
    // reuse its pixmaps.
    QCOMPARE(QPixmapCache::totalUsed(), cachedAfterFirst);
    QCOMPARE(pixmapsMissing, 0);
}

void TestSplashWin::destroyedWithoutShowing()
{
    SplashParts parts;
    {
        CSplashWin splash(nullptr);
        parts = partsOf(splash);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!parts.waitLoop);
    QVERIFY(!parts.scanThread);
    QVERIFY(!parts.movie);
    // Building and destroying a splash without showing it frees its parts and never lists volumes.
    QCOMPARE(host::deviceTrace().volumeListCalls, 0);
}

QTEST_MAIN(TestSplashWin)
#include "tst_splash_win.moc"
