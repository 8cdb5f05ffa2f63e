#pragma once

#include "tools/page_parts.h"
#include "tools/write_protection_job.h"

#include <QPointer>
#include <QWidget>

class CMessageBox;
class CWaitButton;
class QComboBox;
class QLabel;

// The Write Protection page: sets or clears the read-only attribute of the
// disk behind a USB drive or SD card. The button's caption is the page's
// state: "Enable" when the drive takes writing (pressing protects it),
// "Disable" when it refuses (pressing clears the protection).
class CDelProtectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CDelProtectWidget(QWidget *parent);
    ~CDelProtectWidget() override;

    void reloadDriveList();

private slots:
    void slotInitDriverInfo();
    void slotComboxChanged(const QString &txt);
    void slotBtnClicked();
    void slotView();

private:
    static void PrepareOperation(void *page);
    static int RunOperation(void *page);
    void setCaption(bool writable);
    void showOutcome(const write_protection::Outcome &outcome);

    QPointer<QLabel> progressLabel;
    QPointer<CMessageBox> resultMessageBox;
    QPointer<QComboBox> driveComboBox;
    QPointer<CWaitButton> actionButton;

    // Taken from the widgets on the interface thread before the worker
    // starts; the worker reads only these.
    struct Request
    {
        bool ready = false;
        QString driveText;
        write_protection::Direction direction = write_protection::Direction::Clear;
    } m_request;
    write_protection::Outcome m_outcome; // written by the worker, read after it ended
    OperationSpan m_span;
};
