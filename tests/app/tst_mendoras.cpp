#include "app/focus_label.h"
#include "app/mendoras.h"
#include "drives/get_driver_info.h"
#include "drives/splash_win.h"
#include "platform/registry.h"
#include "support/event_log.h"
#include "support/machine_fixture.h"
#include "tools/del_protect_widget.h"
#include "tools/disable_update_widget.h"
#include "tools/fix_usb_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QPixmapCache>
#include <QJsonArray>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtTest>

namespace {

const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kRunValue = QStringLiteral("Orvane Mendora");

CFocusLabel *item(Mendoras &window, const QString &text)
{
    for (CFocusLabel *label : window.findChildren<CFocusLabel *>()) {
        if (label->findChild<QLabel *>()->text() == text)
            return label;
    }
    return nullptr;
}

// Which pages are visible, in page order: "WP", "FF", "SU".
QString visiblePages(Mendoras &window)
{
    QString pages;
    if (window.findChild<CDelProtectWidget *>()->isVisibleTo(&window))
        pages += QStringLiteral("WP ");
    if (window.findChild<CFixUSBWidget *>()->isVisibleTo(&window))
        pages += QStringLiteral("FF ");
    if (window.findChild<CDisableUpdateWidget *>()->isVisibleTo(&window))
        pages += QStringLiteral("SU ");
    return pages.trimmed();
}

QString selectedItems(Mendoras &window)
{
    QStringList selected;
    for (CFocusLabel *label : window.findChildren<CFocusLabel *>()) {
        if (label->isSelected())
            selected.append(label->findChild<QLabel *>()->text());
    }
    return selected.join(QLatin1Char(','));
}

long queryRunValue(QByteArray *data, quint32 *type)
{
    platform::RegistryKey key;
    const long opened = key.open(platform::RegistryRoot::LocalMachine, kRunKey, platform::reg::kKeyRead);
    if (opened != platform::reg::kSuccess)
        return opened;
    return key.queryValue(kRunValue, 4096, data, type);
}

void setRunValue(quint32 type, const QByteArray &data)
{
    platform::RegistryKey key;
    QCOMPARE(key.open(platform::RegistryRoot::LocalMachine, kRunKey, platform::reg::kKeyReadWrite),
             platform::reg::kSuccess);
    QCOMPARE(key.setValue(kRunValue, type, data), platform::reg::kSuccess);
}

// The window on a desktop with or without a notification area, whatever
// the test platform says.
class Window : public Mendoras
{
public:
    explicit Window(bool notificationArea = true)
        : Mendoras(nullptr)
        , m_notificationArea(notificationArea)
    {
    }

protected:
    bool hasNotificationArea() const override { return m_notificationArea; }

private:
    bool m_notificationArea;
};

} // namespace

class TestMendoras : public QObject
{
    Q_OBJECT

private slots:
    void builtWindow()
    {
        MachineFixture machine;
        Window window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Orvane Tandry Beta"));
        QCOMPARE(window.minimumSize(), QSize(660, 500));
        QCOMPARE(window.maximumSize(), QSize(660, 500));
        QCOMPARE(window.objectName(), QStringLiteral("RightWidget"));
        QWidget *left = window.findChild<QWidget *>(QStringLiteral("LeftWidget"));
        QVERIFY(left);
        QCOMPARE(left->maximumWidth(), 230);
        QCOMPARE(window.findChildren<CFocusLabel *>().size(), 3);
        QCOMPARE(selectedItems(window), QStringLiteral("Write Protection"));
        QCOMPARE(visiblePages(window), QStringLiteral("WP"));
        QCOMPARE(window.pageStatisticsName(), QByteArray("WriteProtection"));
        QCheckBox *launch = window.findChild<QCheckBox *>();
        QVERIFY(launch);
        QCOMPARE(launch->text(), QStringLiteral("Launch automatically at login"));
        QVERIFY(!launch->isChecked());
        QCOMPARE(window.findChildren<QSystemTrayIcon *>().size(), 0);
    }

    void clickingAnItemSwitchesThePage_data()
    {
        QTest::addColumn<QString>("itemText");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QByteArray>("statisticsName");
        QTest::newRow("file fixing") << QStringLiteral("File Fixing") << QStringLiteral("FF") << QByteArray("FileFixing");
        QTest::newRow("updates") << QStringLiteral("System Update Management") << QStringLiteral("SU")
                                 << QByteArray("SystemUpdateManagerment");
        QTest::newRow("write protection") << QStringLiteral("Write Protection") << QStringLiteral("WP")
                                          << QByteArray("WriteProtection");
    }

    void clickingAnItemSwitchesThePage()
    {
        QFETCH(QString, itemText);
        QFETCH(QString, pages);
        QFETCH(QByteArray, statisticsName);
        MachineFixture machine;
        // The inventory as the splash leaves it, so the pages' first fill
        // sends no USB report of its own.
        CGetDriverInfo::GetInstance()->GetDriverList(true);
        EventLog log;
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CFocusLabel *target = item(window, itemText);
        QVERIFY(target);
        for (int click = 0; click < 2; ++click) { // the second click changes nothing
            QTest::mouseClick(target, Qt::LeftButton);
            QCOMPARE(visiblePages(window), pages);
            QCOMPARE(selectedItems(window), itemText);
            QCOMPARE(window.pageStatisticsName(), statisticsName);
        }
        QCOMPARE(log.events().size(), 0); // switching pages reports nothing
        window.close();
        QCOMPARE(log.events(), QList<QJsonObject>() << eventOf(statisticsName.constData(), "Click_Close"));
    }

    void noSelectedItemHasAnEmptyStatisticsName()
    {
        MachineFixture machine;
        Window window;
        item(window, QStringLiteral("Write Protection"))->setSelected(false);
        QCOMPARE(window.pageStatisticsName(), QByteArray(""));
        QVERIFY(!window.pageStatisticsName().isNull());
    }

    void closingHidesAndKeepsOneTrayIcon()
    {
        MachineFixture machine;
        EventLog log;
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(item(window, QStringLiteral("File Fixing")), Qt::LeftButton);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!window.close()); // the close is refused: the program goes on
            QVERIFY(window.isHidden());
            window.show();
        }
        QCOMPARE(window.findChildren<QSystemTrayIcon *>().size(), 1);
        QCOMPARE(log.withActivity(QStringLiteral("Click_Close")),
                 QList<QJsonObject>() << eventOf("FileFixing", "Click_Close") << eventOf("FileFixing", "Click_Close")
                                      << eventOf("FileFixing", "Click_Close"));
        // The selected page survives hiding.
        QCOMPARE(selectedItems(window), QStringLiteral("File Fixing"));
        QCOMPARE(visiblePages(window), QStringLiteral("FF"));
    }

    // Hidden in the tray the program paints nothing: its cached pixmaps go,
    // and with them the cache's flush timer that would wake it every 30 s.
    void cachedPixmapsGoWhileHidden()
    {
        MachineFixture machine;
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPixmap picture(64, 64);
        picture.fill(Qt::red);
        const QString key = QStringLiteral("test-picture");
        const auto cached = [&key] {
            QPixmap found;
            return QPixmapCache::find(key, &found);
        };
        QVERIFY(QPixmapCache::insert(key, picture));

        QVERIFY(!window.close());
        QTRY_VERIFY(!cached());

        // Shown again before the delay is over, nothing is let go.
        QVERIFY(QPixmapCache::insert(key, picture));
        window.show();
        QVERIFY(!window.close());
        window.show();
        QTest::qWait(1500);
        QVERIFY(cached());
    }

    // With no notification area the window must stay reachable: closing
    // minimizes it (still reported), and a start at login shows it minimized.
    void withoutANotificationAreaTheWindowMinimizes()
    {
        MachineFixture machine;
        EventLog log;
        Window window(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!window.close());
            QVERIFY(window.isVisible());
            QVERIFY(window.isMinimized());
            window.showNormal();
        }
        QCOMPARE(window.findChildren<QSystemTrayIcon *>().size(), 0);
        QCOMPARE(log.withActivity(QStringLiteral("Click_Close")),
                 QList<QJsonObject>() << eventOf("WriteProtection", "Click_Close")
                                      << eventOf("WriteProtection", "Click_Close"));

        Window startedAtLogin(false);
        startedAtLogin.showAtStart(true);
        QVERIFY(startedAtLogin.isVisible());
        QVERIFY(startedAtLogin.isMinimized());
        QCOMPARE(startedAtLogin.findChildren<QSystemTrayIcon *>().size(), 0);
    }

    void trayMenuHasShowAndExit()
    {
        MachineFixture machine;
        Window window;
        window.showAtStart(true);
        QVERIFY(window.isHidden());
        const QList<QSystemTrayIcon *> icons = window.findChildren<QSystemTrayIcon *>();
        QCOMPARE(icons.size(), 1);
        QVERIFY(icons.first()->isVisible());
        QCOMPARE(icons.first()->toolTip(), QStringLiteral("Left-click or double-click to show main interface"));
        QMenu *menu = icons.first()->contextMenu();
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Show"));
        QVERIFY(actions.at(1)->isSeparator());
        QCOMPARE(actions.at(2)->text(), QStringLiteral("Exit"));
    }

    void showRescansBehindTheSplashOnce()
    {
        MachineFixture machine;
        EventLog log;
        Window window;
        window.showAtStart(true);
        QAction *showAction = window.findChildren<QSystemTrayIcon *>().first()->contextMenu()->actions().at(0);

        // A second activation arrives while the first splash still scans
        // (its wait loop runs timers): it is dropped, not a second scan.
        machine.setProfileEntry(QStringLiteral("faults"), QJsonObject{{QStringLiteral("deviceDelayMs"), 100}});
        bool splashWasUp = false;
        QTimer::singleShot(50, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                splashWasUp |= qobject_cast<CSplashWin *>(widget) && widget->isVisible();
            showAction->trigger();
        });
        showAction->trigger();

        QVERIFY(splashWasUp);
        QVERIFY(window.isVisible());
        QCOMPARE(log.withActivity(QStringLiteral("Click_Show")), QList<QJsonObject>() << eventOf("Tray", "Click_Show"));
        QCOMPARE(log.withActivity(QStringLiteral("Info_USBinfo")).size(), 1); // one scan of the demo's USB disks

        // "Show" on a visible window still rescans.
        showAction->trigger();
        QVERIFY(window.isVisible());
        QCOMPARE(log.withActivity(QStringLiteral("Click_Show")).size(), 2);
        QCOMPARE(log.withActivity(QStringLiteral("Info_USBinfo")).size(), 2);
    }

    void trayClicksShow_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("shows");
        QTest::newRow("single click") << int(QSystemTrayIcon::Trigger) << true;
        QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << true;
        QTest::newRow("context") << int(QSystemTrayIcon::Context) << false;
        QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << false;
        QTest::newRow("unknown") << int(QSystemTrayIcon::Unknown) << false;
    }

    void trayClicksShow()
    {
        QFETCH(int, reason);
        QFETCH(bool, shows);
        MachineFixture machine;
        EventLog log;
        Window window;
        window.showAtStart(true);
        QSystemTrayIcon *icon = window.findChildren<QSystemTrayIcon *>().first();
        emit icon->activated(QSystemTrayIcon::ActivationReason(reason));
        QCOMPARE(window.isVisible(), shows);
        QCOMPARE(log.withActivity(QStringLiteral("Click_Show")).size(), shows ? 1 : 0);
    }

    // A click on the tray notification opens the update page.
    void notificationOpensTheUpdatePage()
    {
        MachineFixture machine;
        Window window;
        window.showAtStart(true);
        QSystemTrayIcon *icon = window.findChildren<QSystemTrayIcon *>().first();
        QVERIFY(!window.isVisible());
        emit icon->messageClicked();
        QVERIFY(window.isVisible());
        QCOMPARE(selectedItems(window), QStringLiteral("System Update Management"));
        QCOMPARE(visiblePages(window), QStringLiteral("SU"));
    }

    // The update page says how keeping updates off lasts across restarts
    // while "Launch automatically at login" is off.
    void launchBoxTellsTheUpdatePage()
    {
        MachineFixture machine;
        Window window;
        QCheckBox *launch = nullptr;
        for (QCheckBox *box : window.findChildren<QCheckBox *>()) {
            if (box->text() == QLatin1String("Launch automatically at login"))
                launch = box;
        }
        QVERIFY(launch);
        QLabel *hint = window.findChild<QLabel *>(QStringLiteral("launchHint"));
        QVERIFY(!hint->isHidden());
        launch->setChecked(true);
        QVERIFY(hint->isHidden());
        launch->setChecked(false);
        QVERIFY(!hint->isHidden());
    }

    // "Show" reads the update page's status list again.
    void showReadsTheUpdateStatus()
    {
        MachineFixture machine;
        Window window;
        window.showAtStart(true);
        CDisableUpdateWidget *page = window.findChild<CDisableUpdateWidget *>();
        const auto reads = [&] { return machine.loggedCommands().count(QStringLiteral("sc qc WaaSMedicSvc")); };
        QTRY_VERIFY_WITH_TIMEOUT(reads() >= 1 && !page->isCheckRunning(), 30000);
        const int before = reads();
        emit window.findChildren<QSystemTrayIcon *>().first()->activated(QSystemTrayIcon::Trigger);
        QTRY_VERIFY_WITH_TIMEOUT(reads() > before, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isCheckRunning(), 30000);
    }

    void exitDuringAShowEndsTheProgram()
    {
        MachineFixture machine;
        machine.setProfileEntry(QStringLiteral("faults"), QJsonObject{{QStringLiteral("deviceDelayMs"), 100}});
        EventLog log;
        Window window;
        window.showAtStart(true);
        const QList<QAction *> actions = window.findChildren<QSystemTrayIcon *>().first()->contextMenu()->actions();
        QTimer::singleShot(0, actions.at(0), &QAction::trigger);  // Show: splash and scan
        QTimer::singleShot(50, actions.at(2), &QAction::trigger); // Exit while it scans
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(log.withActivity(QStringLiteral("Click_Exit")).size(), 1);
    }

    void exitEndsTheEventLoopWithZero()
    {
        MachineFixture machine;
        EventLog log;
        Window window;
        window.showAtStart(true);
        QAction *exitAction = window.findChildren<QSystemTrayIcon *>().first()->contextMenu()->actions().at(2);
        QTimer::singleShot(0, exitAction, &QAction::trigger);
        QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // guard
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(log.events(), QList<QJsonObject>() << eventOf("Tray", "Click_Exit"));
    }

    void paintsTheTopLineAndTheSeparator()
    {
        MachineFixture machine;
        Window window;
        window.setStyleSheet(QStringLiteral("#RightWidget{background:#ffffff;} #LeftWidget{background:#ffffff;}"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = window.grab().toImage();
        const QColor line(QStringLiteral("#cccccc"));
        QCOMPARE(QColor(image.pixel(400, 0)), line);
        QCOMPARE(QColor(image.pixel(230, 1)), line);
        QCOMPARE(QColor(image.pixel(230, 499)), line);
        QVERIFY(QColor(image.pixel(231, 300)) != line);
        QVERIFY(QColor(image.pixel(229, 300)) != line);
    }

    void launchBoxReadsTheRunValue_data()
    {
        QTest::addColumn<int>("type"); // -1: no value
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("checked");
        QTest::newRow("absent") << -1 << 0 << false;
        QTest::newRow("text") << int(platform::reg::kTypeSz) << 520 << true;
        QTest::newRow("other type counts") << int(platform::reg::kTypeDword) << 4 << true;
        QTest::newRow("520 bytes fit") << int(platform::reg::kTypeBinary) << 520 << true;
        QTest::newRow("larger than 520 bytes") << int(platform::reg::kTypeBinary) << 522 << false;
    }

    void launchBoxReadsTheRunValue()
    {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(bool, checked);
        MachineFixture machine;
        if (type >= 0)
            setRunValue(quint32(type), QByteArray(size, 'a'));
        Window window;
        QCOMPARE(window.findChild<QCheckBox *>()->isChecked(), checked);
        // Reading wrote nothing.
        QByteArray data;
        quint32 storedType = 0;
        const long result = queryRunValue(&data, &storedType);
        QCOMPARE(result == platform::reg::kSuccess, type >= 0);
        if (type >= 0) {
            QCOMPARE(storedType, quint32(type));
            QCOMPARE(data, QByteArray(size, 'a'));
        }
    }

    void checkingWritesTheRunValue()
    {
        MachineFixture machine;
        EventLog log;
        Window window;
        QCheckBox *launch = window.findChild<QCheckBox *>();
        launch->setChecked(true);

        QByteArray data;
        quint32 type = 0;
        QCOMPARE(queryRunValue(&data, &type), platform::reg::kSuccess);
        QCOMPARE(type, platform::reg::kTypeSz);
        QCOMPARE(data.size(), 520);
        const QString expected = QStringLiteral("\"%1\" autostart").arg(QCoreApplication::applicationFilePath());
        QCOMPARE(platform::registryTextValue(data), QDir::toNativeSeparators(expected));
        QCOMPARE(data.mid(expected.size() * 2), QByteArray(520 - expected.size() * 2, '\0'));

        launch->setChecked(false);
        QCOMPARE(queryRunValue(&data, &type), platform::reg::kFileNotFound);
        // Clearing again with no value is harmless.
        launch->setChecked(true);
        launch->setChecked(false);
        QCOMPARE(queryRunValue(&data, &type), platform::reg::kFileNotFound);

        const QJsonObject on = eventOf("Home", "Click_Launch", "{\"AutoLaunch\": \"On\"}");
        const QJsonObject off = eventOf("Home", "Click_Launch", "{\"AutoLaunch\": \"Off\"}");
        QCOMPARE(log.events(), QList<QJsonObject>() << on << off << on << off);
    }

    void aRunKeyThatRefusesWritingIsLeftAlone()
    {
        MachineFixture machine;
        EventLog log;
        machine.setProfileEntry(QStringLiteral("faults"),
                                QJsonObject{{QStringLiteral("registryDenied"),
                                             QJsonArray{QStringLiteral("HKEY_LOCAL_MACHINE\\") + kRunKey}}});
        Window window;
        QCheckBox *launch = window.findChild<QCheckBox *>();
        launch->setChecked(true);
        QVERIFY(launch->isChecked()); // the box keeps what the user gave it
        QByteArray data;
        QCOMPARE(queryRunValue(&data, nullptr), platform::reg::kFileNotFound);
        QCOMPARE(log.events().size(), 0);
    }
};

QTEST_MAIN(TestMendoras)
#include "tst_mendoras.moc"
