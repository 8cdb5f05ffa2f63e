#pragma once

#include "tools/file_fixing_job.h"
#include "tools/page_parts.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class CMessageBox;
class CQuarantineRestore;
class CWaitButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;

// The File Fixing page: checks and repairs a drive's file system, makes
// its hidden files visible again and moves what a shortcut virus left into
// quarantine, as its three options say; "Restore..." puts a set back.
class CFixUSBWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CFixUSBWidget(QWidget *parent);
    ~CFixUSBWidget() override;

    void reloadDriveList();

    // The text a failed outcome is shown with: what did not work, each
    // chosen step's result, and what to try on this kind of drive.
    static QString failureMessage(const file_fixing::Outcome &outcome);

private slots:
    void slotInitDriverInfo();
    void slotBtnClicked();
    void slotView();
    void slotCheckBoxToggled(bool checkd);

private:
    static void PrepareOperation(void *page);
    static int RunOperation(void *page);
    void showOutcome(const file_fixing::Outcome &outcome);
    // Interface thread: the worker's progress, posted to it.
    void showProgress(const fix_progress::Progress &progress);
    void refreshProgressLine();

    QPointer<QLabel> progressLabel;
    QPointer<CMessageBox> resultMessageBox;
    QPointer<QComboBox> driveComboBox;
    QPointer<QCheckBox> showHiddenCheckBox;
    QPointer<QCheckBox> checkFixCheckBox;
    QPointer<QCheckBox> removeShortcutsCheckBox;
    QPointer<CQuarantineRestore> quarantineRestore;
    QPointer<CWaitButton> actionButton;
    QPointer<QTimer> progressClock; // keeps the elapsed time going between reports

    // Taken from the widgets on the interface thread before the worker
    // starts; the worker reads only these.
    struct Request
    {
        bool ready = false;
        QString driveText;
        file_fixing::Options options;
        QPointer<CFixUSBWidget> progressTarget; // where the worker posts its progress
    } m_request;
    file_fixing::Outcome m_outcome; // written by the worker, read after it ended
    // Interface thread only: the last progress shown and the time since the press.
    fix_progress::Progress m_progress;
    bool m_progressArrived = false;
    bool m_operationRunning = false;
    QElapsedTimer m_sincePress;
    OperationSpan m_span;
};
