/*
 * Lists the drives offered for write protection, probes the chosen one, and captions the button
 * from the answer: "Enable" when the drive takes writing, "Disable" when it refuses. The wait
 * button calls PrepareOperation on the interface thread to copy the drive text and direction into
 * m_request. It then calls RunOperation on its worker, which fills m_outcome. Its sigReleased
 * reaches slotBtnClicked, which closes m_span, re-captions the button and shows the result. While
 * m_span holds reloads back, reloadDriveList does nothing, and slotBtnClicked reloads when end()
 * reports one due.
 */
#include "tools/del_protect_widget.h"

#include "stats/statistics.h"
#include "tools/drive_items.h"
#include "widgets/message_box.h"
#include "widgets/wait_button.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Gives tr() the context WriteProtectionPage for page texts; ResultText below does the same with
// WriteProtectionResult for the result dialogs.
struct PageText
{
    Q_DECLARE_TR_FUNCTIONS(WriteProtectionPage)
};
struct ResultText
{
    Q_DECLARE_TR_FUNCTIONS(WriteProtectionResult)
};

// Window name passed to every result dialog and to viewDrive.
const char kCompletedWindow[] = "WriteCompleted";

} // namespace

CDelProtectWidget::CDelProtectWidget(QWidget *parent)
    : QWidget(parent, Qt::WindowFlags())
{
    auto *layout = new QVBoxLayout;
    setLayout(layout);
    layout->setContentsMargins(20, 20, 20, 20);

    layout->addWidget(page_parts::newTextLabel(PageText::tr("Safely disable/enable Write Protection."),
                                   "font-size:16px; color:#333333;", true));
    layout->addSpacing(40);
    layout->addWidget(page_parts::newTextLabel(PageText::tr("Please make sure \"Switch\" on USB drive or SD card is disabled."),
                                   "font-size:14px; color:#808080;", true));
    layout->addSpacing(20);
    layout->addWidget(page_parts::newTextLabel(PageText::tr("Choose drive:"), "font-size:14px; color:#333333;", false));
    layout->addSpacing(10);
    driveComboBox = new QComboBox;
    driveComboBox->setFixedHeight(30);
    layout->addWidget(driveComboBox);
    layout->addSpacing(10);
    progressLabel = page_parts::newProgressLine();
    layout->addWidget(progressLabel);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    actionButton = new CWaitButton(PageText::tr("Disable"), nullptr);
    actionButton->setRunFunction(RunOperation, this);
    actionButton->setPrepareFunction(PrepareOperation);
    layout->addWidget(actionButton, 0, Qt::AlignHCenter);

    // currentTextChanged also fires when an empty combo box gets its first item, so filling the
    // list captions the button for the first drive.
    connect(driveComboBox, SIGNAL(currentTextChanged(const QString &)), this, SLOT(slotComboxChanged(const QString &)));
    connect(actionButton, SIGNAL(sigReleased()), this, SLOT(slotBtnClicked()));
    // Deferred so the constructor returns and the page can show before the drive list is probed
    // and filled.
    QTimer::singleShot(1, this, SLOT(slotInitDriverInfo()));
}

CDelProtectWidget::~CDelProtectWidget() = default;

void CDelProtectWidget::reloadDriveList()
{
    // Skipped while the span holds reloads back; slotBtnClicked catches up when end() reports a
    // reload due.
    if (!driveComboBox || m_span.holdBackReload())
        return;
    driveComboBox->clear();
    slotInitDriverInfo();
}

void CDelProtectWidget::slotInitDriverInfo()
{
    if (!driveComboBox)
        return;
    // The button is enabled only when at least one drive was offered, so an empty list leaves
    // nothing to press.
    const bool any = drive_items::appendItems(driveComboBox, drive_items::offeredForWriteProtection);
    if (actionButton)
        actionButton->setEnabled(any);
}

void CDelProtectWidget::slotComboxChanged(const QString &txt)
{
    if (!actionButton)
        return;
    const DriveRecord record = drive_items::find(txt);
    // Text that names no known drive leaves the caption as it was, for example the empty text
    // while the list is cleared.
    if (!drive_items::isFound(record))
        return;
    setCaption(write_protection::probeWritable(record.driveLetter));
}

void CDelProtectWidget::setCaption(bool writable)
{
    if (actionButton)
        actionButton->setText(writable ? PageText::tr("Enable") : PageText::tr("Disable"));
}

void CDelProtectWidget::PrepareOperation(void *argument)
{
    auto *page = static_cast<CDelProtectWidget *>(argument);
    if (!page)
        return;
    // Opened before the worker starts and closed by end() in slotBtnClicked.
    page->m_span.begin();
    // Shown here, on the interface thread, as the worker is about to start.
    if (page->progressLabel)
        page->progressLabel->show();
    // Reset so a run that stops early shows a default outcome rather than the previous one.
    page->m_outcome = write_protection::Outcome();
    Request &request = page->m_request;
    // Without both widgets the request is not ready, and RunOperation returns without touching the
    // drive.
    request.ready = page->driveComboBox && page->actionButton;
    if (!request.ready)
        return;
    request.driveText = page->driveComboBox->currentText();
    // The direction is read back from the caption. "Disable" means the drive refuses writing, so
    // the protection is cleared; any other caption sets it. Both sides use the same translated
    // text, so the comparison holds in any language.
    request.direction = page->actionButton->text() == PageText::tr("Disable") ? write_protection::Direction::Clear
                                                                             : write_protection::Direction::Set;
}

int CDelProtectWidget::RunOperation(void *argument)
{
    auto *page = static_cast<CDelProtectWidget *>(argument);
    if (!page)
        return 0;
    if (!page->m_request.ready)
        return 0;
    // Runs on the worker thread. It reads only m_request and writes m_outcome, which
    // slotBtnClicked reads after the run has ended.
    page->m_outcome = write_protection::run(page->m_request.driveText, page->m_request.direction);
    return 0;
}

void CDelProtectWidget::slotBtnClicked()
{
    // The span is closed first. Its answer is kept until the result has been shown, then decides
    // the reload.
    const bool reloadDue = m_span.end();
    if (progressLabel)
        progressLabel->hide();
    if (actionButton) {
        using write_protection::Result;
        // Only these two results re-caption the button. For example, Reached with writableAfter
        // true shows "Enable"; any other result leaves the caption as it was.
        if (m_outcome.result == Result::Reached || m_outcome.result == Result::NotReached)
            setCaption(m_outcome.writableAfter);
        showOutcome(m_outcome);
    }
    if (reloadDue)
        reloadDriveList();
}

void CDelProtectWidget::showOutcome(const write_protection::Outcome &outcome)
{
    using write_protection::Cause;
    using write_protection::Result;
    // A skipped run reports nothing.
    if (outcome.result == Result::Skipped)
        return;
    if (outcome.result == Result::Reached) {
        page_parts::execCompletedDialog(this, resultMessageBox, kCompletedWindow, SLOT(slotView()));
        return;
    }
    if (outcome.result == Result::Busy) {
        page_parts::execBusyDialog(this, resultMessageBox, kCompletedWindow);
        return;
    }

    // The default title for a drive that still refuses writing; the branches below replace it.
    // They are tested in order, so a drive change outranks a script not written, which outranks a
    // volume in use.
    QString title = ResultText::tr("Write Protection Still On");
    QString message;
    if (outcome.result == Result::DriveChanged) {
        title = ResultText::tr("Drive Changed");
        message = ResultText::tr("The drive has changed since the list\n"
                                 "was made, so nothing was done.\n"
                                 "Please choose the drive again.");
    } else if (outcome.script != platform::NewFile::Written) {
        title = ResultText::tr("Nothing Was Done");
        if (outcome.script == platform::NewFile::Occupied)
            message = ResultText::tr("change_attrib.txt beside the program\n"
                                     "is a folder or a special file, so\n"
                                     "nothing was run. Please remove it.");
        else if (outcome.script == platform::NewFile::NotRemovable)
            message = ResultText::tr("change_attrib.txt beside the program\n"
                                     "could not be replaced, so nothing\n"
                                     "was run. Please remove it.");
        else
            message = ResultText::tr("The disk script could not be written\n"
                                     "beside the program, so nothing\n"
                                     "was run.");
    } else if (outcome.volumeInUse) {
        // A volume in use keeps the "Still On" title unless the drive takes writing afterwards.
        if (outcome.writableAfter)
            title = ResultText::tr("Write Protection Not Set");
        message = ResultText::tr("Files on the drive are still in use.\n"
                                 "Close what uses the drive, or\n"
                                 "remove and re-insert it.");
    } else if (outcome.writableAfter) {
        // The drive still takes writing, so the protection was not set, whatever the cause says.
        title = ResultText::tr("Write Protection Not Set");
        message = ResultText::tr("The drive still takes writing.\n"
                                 "Please re-insert it and try again.");
    } else if (outcome.cause == Cause::SystemPolicy) {
        // The remaining branches explain why a drive still refuses writing, from the cause found;
        // any other cause gets the generic message.
        message = ResultText::tr("The system policy StorageDevicePolicies\n"
                                 "WriteProtect makes USB drives read-only.\n"
                                 "A change applies at the next plug-in.");
    } else if (outcome.cause == Cause::RemovableDiskPolicy) {
        message = ResultText::tr("A system policy makes removable\n"
                                 "disks read-only: the value Deny_Write\n"
                                 "of RemovableStorageDevices.");
    } else if (outcome.cause == Cause::BitLockerPolicy) {
        message = ResultText::tr("A BitLocker policy makes drives\n"
                                 "without BitLocker read-only: the\n"
                                 "value RDVDenyWriteAccess of FVE.");
    } else if (outcome.cause == Cause::LockSwitch) {
        message = ResultText::tr("Its lock switch or the drive itself\n"
                                 "refuses writing. Slide the switch\n"
                                 "and re-insert the drive.");
    } else {
        message = ResultText::tr("The drive still refuses writing.\n"
                                 "Please re-insert it and try again.");
    }
    page_parts::execFailureDialog(this, resultMessageBox, kCompletedWindow, title, message);
}

void CDelProtectWidget::slotView()
{
    // Slot for the completed dialog: opens the drive currently chosen in the combo box.
    page_parts::viewDrive(kCompletedWindow, driveComboBox);
}
