#pragma once

#include "tools/update_switch_job.h"

#include <QPointer>
#include <QWidget>

class CMessageBox;
class CWaitButton;
class QLabel;

// The System Update Management page: switches automatic Windows updates
// off or on. The button's caption is the page's state and follows the
// Windows Update service: "Disable" while it runs, "Enable" while it is
// stopped. Until the first check has answered the button stays disabled.
class CDisableUpdateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CDisableUpdateWidget(QWidget *parent);
    ~CDisableUpdateWidget() override;

    // The bounds of the switch; only the test suites change them.
    void setWaits(const update_switch::Waits &waits) { m_waits = waits; }

private slots:
    void slotStateChecked(bool running);
    void slotBtnClicked();
    void slotClicked();

private:
    static void PrepareOperation(void *page);
    static int RunOperation(void *page);
    void setCaption(bool running);
    void showOutcome(const update_switch::Outcome &outcome);
    void execResultBox(int mode, const QString &title, const QString &message);

    QPointer<QLabel> progressLabel;
    QPointer<CMessageBox> resultMessageBox;
    QPointer<CWaitButton> actionButton;

    // Taken from the caption on the interface thread before the worker
    // starts; the worker reads only this.
    struct Request
    {
        bool ready = false;
        update_switch::Direction direction = update_switch::Direction::SwitchOff;
    } m_request;
    update_switch::Waits m_waits;
    update_switch::Outcome m_outcome; // written by the worker, read after it ended
};
