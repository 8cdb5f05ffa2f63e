#pragma once

#include "tools/update_switch_job.h"
#include "tools/update_watch.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class CMessageBox;
class CWaitButton;
class QCheckBox;
class QLabel;
class QTimer;

// The System Update Management page: switches automatic Windows updates
// off or on. The button's caption is the page's state and follows the
// Windows Update service: "Disable" while it runs, "Enable" while it is
// stopped. Until the first check has answered the button stays disabled.
//
// Below the progress line a status list shows each layer of the switch
// (the service, Update Medic, the policy) with a done / not done mark, read
// on a worker when the page is built, after every operation and at
// refreshStatus(). Each of those reads, and an hourly look while the
// program runs, compares the machine with the user's last choice: when
// Windows has switched updates back on, one line says so, sigNotify() asks
// for one tray notification and one "Info_Reverted" event is recorded per
// reversal. With "Keep automatic updates off" checked the page then runs
// the same switch-off as the button, once per check, only while the choice
// is "off" and never while an operation runs.
// The result box of a switch, as the page shows it: mode 0 (success) or 1
// (info) with "OK", its title and at most three lines.
namespace update_result {

struct Box
{
    int mode = 1;
    QString title;
    QString message;
};
Box box(const update_switch::Outcome &outcome);

} // namespace update_result

class CDisableUpdateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CDisableUpdateWidget(QWidget *parent);
    ~CDisableUpdateWidget() override;

    // The bounds of the switch; only the test suites change them.
    void setWaits(const update_switch::Waits &waits) { m_waits = waits; }

    // Reads the status list again and checks for a reversal (tray "Show").
    void refreshStatus();
    // Whether "Launch automatically at login" is set: without it the page
    // says that keeping updates off stops at the next restart.
    void setLaunchAtLogin(bool set);
    // A read, a look or the switch-off of "Keep automatic updates off" is
    // on its way.
    bool isCheckRunning() const { return m_reading || m_keepingOff; }

    static const int kCheckIntervalMs = 60 * 60 * 1000;

signals:
    // A tray notification: Windows switched updates back on, and what the
    // page did about it.
    void sigNotify(const QString &title, const QString &message);

private slots:
    void slotStatusRead(const update_watch::Reading &reading);
    void slotHourlyCheck();
    void slotKeepOffToggled(bool checked);
    void slotBtnClicked();
    void slotClicked();

private:
    static void PrepareOperation(void *page);
    static int RunOperation(void *page);
    void setCaption(bool running);
    void startRead(std::function<update_watch::Reading()> work);
    void showLayers(const update_status::Layers &layers);
    void judge(const update_watch::Reading &reading);
    void keepOff(bool notify);
    void finishKeepOff(const update_watch::Reading &reading);
    void setWorking(bool working);
    void showOutcome(const update_switch::Outcome &outcome);
    void execResultBox(int mode, const QString &title, const QString &message);

    QPointer<QLabel> progressLabel;
    QPointer<CMessageBox> resultMessageBox;
    QPointer<CWaitButton> actionButton;
    QPointer<QWidget> m_statusList;
    QList<QPointer<QLabel>> m_statusTexts;
    QList<QPointer<QLabel>> m_statusMarks;
    QPointer<QLabel> m_reversalLabel;
    QPointer<QCheckBox> m_keepOffBox;
    QPointer<QLabel> m_launchHint;
    QPointer<QTimer> m_hourlyCheck;

    // Taken from the caption on the interface thread before the worker
    // starts; the worker reads only this.
    struct Request
    {
        bool ready = false;
        update_switch::Direction direction = update_switch::Direction::SwitchOff;
    } m_request;
    update_switch::Waits m_waits;
    update_switch::Outcome m_outcome; // written by the worker, read after it ended
    update_watch::Reading m_afterOperation; // likewise

    bool m_stateKnown = false;   // the first read has answered
    bool m_reading = false;      // a read or look is on its way
    bool m_keepingOff = false;   // the switch-off of "Keep automatic updates off" runs
    bool m_notifyAfterKeepOff = false;
    bool m_reversalNoticed = false;
    // The layers as the user's last switch-off left them: a layer that did
    // not take then is not Windows' doing later.
    update_status::Layers m_expected;
    bool m_hasExpected = false;
};
