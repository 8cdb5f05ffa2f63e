#include "app/mendoras.h"
#include "widgets/resource_file.h"

#include "app/focus_label.h"
#include "drives/splash_win.h"
#include "platform/registry.h"
#include "stats/statistics.h"
#include "tools/del_protect_widget.h"
#include "tools/disable_update_widget.h"
#include "tools/fix_usb_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};

const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kRunValue = QStringLiteral("Orvane Mendora");
constexpr int kRunBlockChars = 260;
constexpr int kReleasePixmapsDelayMs = 1000;
} // namespace

Mendoras::Mendoras(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Orvane Tandry Beta"));
    setFixedSize(660, 500);
    setObjectName(QStringLiteral("RightWidget"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);

    auto *leftPanel = new QWidget;
    leftPanel->setObjectName(QStringLiteral("LeftWidget"));
    leftPanel->setFixedWidth(230);
    buildNavigation(leftPanel);

    auto *rightPanel = new QWidget;
    rightPanel->setObjectName(QStringLiteral("RightWidget"));
    rightPanel->setFixedWidth(430);
    buildPages(rightPanel);

    layout->addWidget(leftPanel);
    layout->addWidget(rightPanel);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    if (m_writeProtectionItem)
        m_writeProtectionItem->setSelected(true);
}

Mendoras::~Mendoras() = default;

void Mendoras::buildNavigation(QWidget *panel)
{
    auto *navigation = new QVBoxLayout(panel);
    navigation->setContentsMargins(0, 0, 0, 0);

    m_writeProtectionItem = new CFocusLabel(Texts::tr("Write Protection"), nullptr);
    m_writeProtectionItem->setIconPath(QStringLiteral("./res/ico_disk.png"));
    m_fileFixingItem = new CFocusLabel(Texts::tr("File Fixing"), nullptr);
    m_fileFixingItem->setIconPath(QStringLiteral("./res/ico_file.png"));
    m_updateItem = new CFocusLabel(Texts::tr("System Update Management"), nullptr);
    m_updateItem->setIconPath(QStringLiteral("./res/ico_update.png"));

    const QList<CFocusLabel *> items{m_writeProtectionItem, m_fileFixingItem, m_updateItem};
    for (CFocusLabel *item : items)
        navigation->addWidget(item);
    navigation->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *checkRow = new QHBoxLayout;
    checkRow->setContentsMargins(10, 0, 0, 24);
    navigation->addLayout(checkRow, 0);
    m_launchCheckBox = new QCheckBox(Texts::tr("Launch automatically at login"));
    m_launchCheckBox->setStyleSheet(QStringLiteral("QCheckBox{color: #808080; font-size: 12px;}"));
    // Set before any connection exists, so this writes nothing.
    m_launchCheckBox->setChecked(isLaunchAtLoginSet());
    checkRow->addWidget(m_launchCheckBox);

    for (CFocusLabel *item : items)
        item->setGroup(items);

    connect(m_launchCheckBox, SIGNAL(toggled(bool)), this, SLOT(slotCheckBoxToggled(bool)));
    for (CFocusLabel *item : items)
        connect(item, SIGNAL(FocusChanged(CFocusLabel*)), this, SLOT(slotFocusChanged(CFocusLabel*)));
}

void Mendoras::buildPages(QWidget *panel)
{
    auto *pages = new QHBoxLayout(panel);
    pages->setContentsMargins(0, 0, 0, 0);
    m_writeProtectionPage = new CDelProtectWidget(this);
    m_fileFixingPage = new CFixUSBWidget(this);
    m_updatePage = new CDisableUpdateWidget(this);
    pages->addWidget(m_writeProtectionPage);
    pages->addWidget(m_fileFixingPage);
    pages->addWidget(m_updatePage);
    if (m_launchCheckBox)
        m_updatePage->setLaunchAtLogin(m_launchCheckBox->isChecked());
    connect(m_updatePage, SIGNAL(sigNotify(QString, QString)), this, SLOT(slotUpdateNotice(QString, QString)));
}

void Mendoras::slotUpdateNotice(const QString &title, const QString &message)
{
    // Only the tray icon can tell; a window without one shows the page's line.
    if (m_trayIcon)
        m_trayIcon->showMessage(title, message, QSystemTrayIcon::Information);
}

void Mendoras::slotShowUpdatePage()
{
    if (m_updateItem)
        m_updateItem->setSelected(true);
    slotShowAction();
}

void Mendoras::showAtStart(bool autoStart)
{
    if (!autoStart)
        show();
    else if (hasNotificationArea())
        goToTray();
    else
        showMinimized(); // an icon nobody can see would leave no way in
}

bool Mendoras::hasNotificationArea() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QByteArray Mendoras::pageStatisticsName() const
{
    if (m_writeProtectionItem && m_writeProtectionItem->isSelected())
        return QByteArrayLiteral("WriteProtection");
    if (m_fileFixingItem && m_fileFixingItem->isSelected())
        return QByteArrayLiteral("FileFixing");
    if (m_updateItem && m_updateItem->isSelected())
        return QByteArrayLiteral("SystemUpdateManagerment");
    return QByteArray("");
}

void Mendoras::refreshPages()
{
    if (m_writeProtectionPage)
        m_writeProtectionPage->reloadDriveList();
    if (m_fileFixingPage)
        m_fileFixingPage->reloadDriveList();
}

void Mendoras::slotFocusChanged(CFocusLabel *focusLabel)
{
    if (!focusLabel)
        return;
    if (focusLabel != m_writeProtectionItem && focusLabel != m_fileFixingItem && focusLabel != m_updateItem)
        return;
    if (m_writeProtectionPage)
        m_writeProtectionPage->setVisible(focusLabel == m_writeProtectionItem);
    if (m_fileFixingPage)
        m_fileFixingPage->setVisible(focusLabel == m_fileFixingItem);
    if (m_updatePage)
        m_updatePage->setVisible(focusLabel == m_updateItem);
}

void Mendoras::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(QStringLiteral("#cccccc")), 1));
    const QRect r = rect();
    painter.drawLine(r.left(), r.top(), r.left() + r.width(), r.top());
    painter.drawLine(r.left() + 230, r.top() + 1, r.left() + 230, r.top() + r.height());
}

void Mendoras::closeEvent(QCloseEvent *event)
{
    event->ignore();
    // Without a notification area a hidden window could never come back (and
    // would block every later start as a second instance): minimize instead.
    if (hasNotificationArea()) {
        hide();
        goToTray();
    } else {
        showMinimized();
    }
    const QByteArray window = pageStatisticsName();
    ReportEvent(window.constData(), "Click_Close", nullptr);
}

void Mendoras::goToTray()
{
    createTrayIcon();
    // Nothing of the program is painted while it sits in the tray, so its
    // cached pixmaps can go; an empty cache also stops the cache's own flush
    // timer, which would otherwise wake the hidden program every 30 s. The
    // short wait lets the tray icon paint first.
    QTimer::singleShot(kReleasePixmapsDelayMs, this, SLOT(slotReleasePixmapsWhileHidden()));
}

void Mendoras::slotReleasePixmapsWhileHidden()
{
    if (!isVisible())
        QPixmapCache::clear();
}

void Mendoras::createTrayIcon()
{
    if (m_trayIcon)
        return;
    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setIcon(QIcon(resourceFile(QStringLiteral("./res/icon.ico"))));
    m_trayIcon->setToolTip(Texts::tr("Left-click or double-click to show main interface"));
    connect(m_trayIcon, SIGNAL(activated(QSystemTrayIcon::ActivationReason)), this,
            SLOT(slotActiveSysTrayIcon(QSystemTrayIcon::ActivationReason)));
    connect(m_trayIcon, SIGNAL(messageClicked()), this, SLOT(slotShowUpdatePage()));
    createTrayActions();
    createTrayMenu();
    m_trayIcon->setVisible(true);
}

void Mendoras::createTrayActions()
{
    m_showAction = new QAction(QIcon(resourceFile(QStringLiteral("./res/tray_show.png"))), Texts::tr("Show"), this);
    connect(m_showAction, SIGNAL(triggered()), this, SLOT(slotShowAction()));
    m_exitAction = new QAction(QIcon(resourceFile(QStringLiteral("./res/tray_exit.png"))), Texts::tr("Exit"), this);
    connect(m_exitAction, SIGNAL(triggered()), this, SLOT(slotExitAction()));
}

void Mendoras::createTrayMenu()
{
    if (!m_trayIcon)
        return;
    m_trayMenu = new QMenu(this);
    if (m_showAction)
        m_trayMenu->addAction(m_showAction);
    m_trayMenu->addSeparator();
    if (m_exitAction)
        m_trayMenu->addAction(m_exitAction);
    m_trayIcon->setContextMenu(m_trayMenu);
}

void Mendoras::slotActiveSysTrayIcon(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
        slotShowAction();
}

void Mendoras::slotShowAction()
{
    // The splash's wait loop handles tray activations too: a second "Show"
    // while one is scanning would start a second scan of the drive list.
    if (m_showRunning)
        return;
    m_showRunning = true;
    ReportEvent("Tray", "Click_Show", nullptr);
    {
        CSplashWin splash(nullptr);
        splash.showAndWait();
        refreshPages();
    }
    if (m_updatePage)
        m_updatePage->refreshStatus();
    m_showRunning = false;
    activateWindow();
    showNormal();
}

void Mendoras::slotExitAction()
{
    ReportEvent("Tray", "Click_Exit", nullptr);
    FlushStatistics();
    QCoreApplication::exit(0);
}

QString Mendoras::launchCommandLine()
{
    return QDir::toNativeSeparators(
        QStringLiteral("\"%1\" autostart").arg(QCoreApplication::applicationFilePath(), 0, QLatin1Char(' ')));
}

void Mendoras::slotCheckBoxToggled(bool checkd)
{
    platform::RegistryKey key;
    if (key.open(platform::RegistryRoot::LocalMachine, kRunKey, platform::reg::kKeyReadWrite)
        != platform::reg::kSuccess)
        return;
    if (checkd) {
        // The value is a fixed block of 260 characters; a longer command
        // line would be cut and start nothing, so the toggle is refused.
        const QString commandLine = launchCommandLine();
        if (commandLine.size() >= kRunBlockChars) {
            key.close();
            if (m_launchCheckBox) {
                const QSignalBlocker blocker(m_launchCheckBox);
                m_launchCheckBox->setChecked(false);
            }
            return;
        }
        key.setValue(kRunValue, platform::reg::kTypeSz, platform::registryText(commandLine, kRunBlockChars));
    } else {
        key.deleteValue(kRunValue);
    }
    key.close();
    if (m_updatePage)
        m_updatePage->setLaunchAtLogin(checkd);
    ReportEvent("Home", "Click_Launch", checkd ? "{\"AutoLaunch\": \"On\"}" : "{\"AutoLaunch\": \"Off\"}");
}

bool Mendoras::isLaunchAtLoginSet()
{
    platform::RegistryKey key;
    if (key.open(platform::RegistryRoot::LocalMachine, kRunKey, platform::reg::kKeyRead) != platform::reg::kSuccess)
        return false;
    const long result = key.queryValue(kRunValue, kRunBlockChars * 2);
    key.close();
    return result == platform::reg::kSuccess;
}
