#pragma once

#include <QByteArray>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

class QAction;
class QCheckBox;
class QMenu;
class CFocusLabel;
class CDelProtectWidget;
class CFixUSBWidget;
class CDisableUpdateWidget;

// The program's one window: navigation on the left, the three tool pages on
// the right. Closing it hides it behind a tray icon (or minimizes it where
// there is no notification area); "Exit" in the tray menu ends the program.
class Mendoras : public QWidget
{
    Q_OBJECT
public:
    explicit Mendoras(QWidget *parent);
    ~Mendoras() override;

    void showAtStart(bool autoStart);
    QByteArray pageStatisticsName() const;
    void refreshPages();

    void createTrayIcon();
    bool isLaunchAtLoginSet();

    // The command line written under the Run key: "<program path>" autostart.
    static QString launchCommandLine();

protected:
    // Whether the desktop shows tray icons; without one the window minimizes
    // instead of hiding.
    virtual bool hasNotificationArea() const;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void slotFocusChanged(CFocusLabel *focusLabel);
    void slotActiveSysTrayIcon(QSystemTrayIcon::ActivationReason reason);
    void slotShowAction();
    void slotExitAction();
    void slotCheckBoxToggled(bool checkd);
    void slotReleasePixmapsWhileHidden();
    void slotUpdateNotice(const QString &title, const QString &message);
    void slotShowUpdatePage();

private:
    void goToTray();
    void buildNavigation(QWidget *panel);
    void buildPages(QWidget *panel);
    void createTrayActions();
    void createTrayMenu();

    QPointer<QCheckBox> m_launchCheckBox;
    QPointer<CFocusLabel> m_writeProtectionItem;
    QPointer<CFocusLabel> m_fileFixingItem;
    QPointer<CFocusLabel> m_updateItem;
    QPointer<CDelProtectWidget> m_writeProtectionPage;
    QPointer<CFixUSBWidget> m_fileFixingPage;
    QPointer<CDisableUpdateWidget> m_updatePage;
    QPointer<QSystemTrayIcon> m_trayIcon;
    QPointer<QMenu> m_trayMenu;
    QPointer<QAction> m_showAction;
    QPointer<QAction> m_exitAction;
    bool m_showRunning = false;
};
