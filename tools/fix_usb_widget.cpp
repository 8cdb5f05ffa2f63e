#include "tools/fix_usb_widget.h"

#include "stats/statistics.h"
#include "tools/drive_items.h"
#include "tools/quarantine_restore.h"
#include "widgets/message_box.h"
#include "widgets/wait_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {
struct PageText
{
    Q_DECLARE_TR_FUNCTIONS(FileFixingPage)
};
struct ResultText
{
    Q_DECLARE_TR_FUNCTIONS(FileFixingResult)
};

const char kCompletedWindow[] = "FixingCompleted";

bool isOn(const QPointer<QCheckBox> &checkBox)
{
    return checkBox && checkBox->checkState() == Qt::Checked;
}

} // namespace

CFixUSBWidget::CFixUSBWidget(QWidget *parent)
    : QWidget(parent, Qt::WindowFlags())
{
    auto *layout = new QVBoxLayout;
    setLayout(layout);
    layout->setContentsMargins(20, 20, 20, 20);

    layout->addWidget(
        page_parts::newTextLabel(PageText::tr("Quickly recover files that cannot be shown on local disk, USB drive or SD card."),
                     "font-size:16px; color:#333333;", true));
    layout->addSpacing(40);
    layout->addWidget(page_parts::newTextLabel(PageText::tr("Choose drive:"), "font-size:14px; color:#333333;", false));
    layout->addSpacing(10);
    driveComboBox = new QComboBox;
    driveComboBox->setFixedHeight(30);
    layout->addWidget(driveComboBox);
    showHiddenCheckBox = new QCheckBox(PageText::tr("Show hidden files."));
    showHiddenCheckBox->setCheckState(Qt::Checked);
    layout->addWidget(showHiddenCheckBox);
    checkFixCheckBox = new QCheckBox(PageText::tr("Check and fix file system error."));
    checkFixCheckBox->setCheckState(Qt::Checked);
    layout->addWidget(checkFixCheckBox);
    QLabel *note = page_parts::newTextLabel(PageText::tr("Check file system error and automatically fix file."),
                                "font-size:12px; color:#808080;", true);
    note->setEnabled(false);
    layout->addWidget(note);
    removeShortcutsCheckBox = new QCheckBox(PageText::tr("Remove shortcuts left by viruses"));
    removeShortcutsCheckBox->setCheckState(Qt::Checked);
    quarantineRestore = new CQuarantineRestore(this);
    auto *cleanupRow = new QHBoxLayout;
    cleanupRow->addWidget(removeShortcutsCheckBox);
    cleanupRow->addStretch(1);
    cleanupRow->addWidget(quarantineRestore->button());
    layout->addLayout(cleanupRow);
    layout->addSpacing(10);
    progressLabel = page_parts::newProgressLine();
    layout->addWidget(progressLabel);
    progressClock = new QTimer(this);
    progressClock->setInterval(1000);
    connect(progressClock, &QTimer::timeout, this, &CFixUSBWidget::refreshProgressLine);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    actionButton = new CWaitButton(PageText::tr("Fix"), nullptr);
    actionButton->setRunFunction(RunOperation, this);
    actionButton->setPrepareFunction(PrepareOperation);
    layout->addWidget(actionButton, 0, Qt::AlignHCenter);

    connect(showHiddenCheckBox, SIGNAL(toggled(bool)), this, SLOT(slotCheckBoxToggled(bool)));
    connect(checkFixCheckBox, SIGNAL(toggled(bool)), this, SLOT(slotCheckBoxToggled(bool)));
    connect(removeShortcutsCheckBox, SIGNAL(toggled(bool)), this, SLOT(slotCheckBoxToggled(bool)));
    connect(actionButton, SIGNAL(sigReleased()), this, SLOT(slotBtnClicked()));
    QTimer::singleShot(1, this, SLOT(slotInitDriverInfo()));
}

CFixUSBWidget::~CFixUSBWidget() = default;

void CFixUSBWidget::reloadDriveList()
{
    if (!driveComboBox || m_span.holdBackReload())
        return;
    driveComboBox->clear();
    slotInitDriverInfo();
}

void CFixUSBWidget::slotInitDriverInfo()
{
    if (!driveComboBox)
        return;
    const bool any =
        drive_items::appendItems(driveComboBox, drive_items::offeredForFileFixing);
    if (actionButton)
        actionButton->setEnabled(any);
}

void CFixUSBWidget::slotCheckBoxToggled(bool)
{
    if (!actionButton)
        return;
    if (driveComboBox && driveComboBox->count() < 1) {
        actionButton->setEnabled(false);
        return;
    }
    actionButton->setEnabled(isOn(showHiddenCheckBox) || isOn(checkFixCheckBox) || isOn(removeShortcutsCheckBox));
}

void CFixUSBWidget::PrepareOperation(void *argument)
{
    auto *page = static_cast<CFixUSBWidget *>(argument);
    if (!page)
        return;
    page->m_span.begin();
    // No restore onto the drive while the press works on it.
    if (page->quarantineRestore)
        page->quarantineRestore->setPageBusy(true);
    // Shown here, on the interface thread, as the worker is about to start.
    // Until the first progress arrives it says only that the work goes on.
    page->m_operationRunning = true;
    page->m_progressArrived = false;
    page->m_sincePress.start();
    if (page->progressLabel) {
        page->progressLabel->setText(page_parts::progressLineText());
        page->progressLabel->show();
    }
    page->m_outcome = file_fixing::Outcome();
    Request &request = page->m_request;
    request.progressTarget = page;
    request.ready = page->driveComboBox;
    if (!request.ready)
        return;
    request.driveText = page->driveComboBox->currentText();
    request.options.showHidden = isOn(page->showHiddenCheckBox);
    request.options.checkFix = isOn(page->checkFixCheckBox);
    request.options.showHiddenPresent = page->showHiddenCheckBox;
    request.options.checkFixPresent = page->checkFixCheckBox;
    request.options.removeShortcuts = isOn(page->removeShortcutsCheckBox);
    request.options.removeShortcutsPresent = page->removeShortcutsCheckBox;
}

int CFixUSBWidget::RunOperation(void *argument)
{
    auto *page = static_cast<CFixUSBWidget *>(argument);
    if (!page)
        return 0;
    if (!page->m_request.ready)
        return 0;
    // The worker never touches the page's widgets: each report is posted to
    // the interface thread, where the guard tells whether the page is there.
    const QPointer<CFixUSBWidget> target = page->m_request.progressTarget;
    const fix_progress::Report report = [target](const fix_progress::Progress &progress) {
        QMetaObject::invokeMethod(
            qApp,
            [target, progress] {
                if (target)
                    target->showProgress(progress);
            },
            Qt::QueuedConnection);
    };
    page->m_outcome = file_fixing::run(page->m_request.driveText, page->m_request.options, report);
    return 0;
}

void CFixUSBWidget::showProgress(const fix_progress::Progress &progress)
{
    // A report that arrives after the result belongs to no running operation.
    if (!m_operationRunning)
        return;
    m_progress = progress;
    m_progressArrived = true;
    refreshProgressLine();
    if (progressClock && !progressClock->isActive())
        progressClock->start();
}

void CFixUSBWidget::refreshProgressLine()
{
    if (progressLabel && m_operationRunning && m_progressArrived)
        progressLabel->setText(fix_progress::progressText(m_progress, m_sincePress.elapsed()));
}

void CFixUSBWidget::slotBtnClicked()
{
    const bool reloadDue = m_span.end();
    if (quarantineRestore)
        quarantineRestore->setPageBusy(false);
    m_operationRunning = false;
    if (progressClock)
        progressClock->stop();
    if (progressLabel) {
        progressLabel->hide();
        progressLabel->setText(page_parts::progressLineText());
    }
    showOutcome(m_outcome);
    if (reloadDue)
        reloadDriveList();
}

void CFixUSBWidget::showOutcome(const file_fixing::Outcome &outcome)
{
    using file_fixing::Result;
    if (outcome.result == Result::Skipped)
        return;
    if (outcome.result == Result::Succeeded) {
        const QString cleaned =
            virus_cleanup::doneMessage(outcome.cleanupResult, outcome.showFiles == file_fixing::Step::Done);
        if (cleaned.isEmpty()) {
            page_parts::execCompletedDialog(this, resultMessageBox, kCompletedWindow, SLOT(slotView()));
            return;
        }
        CMessageBox *dialog = page_parts::newResultDialog(this, resultMessageBox, 2, kCompletedWindow,
                                                          ResultText::tr("Operation Completed"), cleaned);
        connect(dialog, SIGNAL(sigClicked()), this, SLOT(slotView()));
        dialog->exec();
        return;
    }
    if (outcome.result == Result::Busy) {
        page_parts::execBusyDialog(this, resultMessageBox, kCompletedWindow);
        return;
    }

    QString title = ResultText::tr("Operation Not Completed");
    QString message;
    if (outcome.result == Result::DriveNotFound) {
        title = ResultText::tr("Drive Not Found");
        message = ResultText::tr("The chosen drive is no longer there.\n"
                                 "Nothing was done: please choose\n"
                                 "the drive again.");
    } else if (outcome.result == Result::DriveChanged) {
        title = ResultText::tr("Drive Changed");
        message = ResultText::tr("The drive has changed since the list\n"
                                 "was made, so nothing was done.\n"
                                 "Please choose the drive again.");
    } else {
        message = failureMessage(outcome);
    }
    page_parts::execFailureDialog(this, resultMessageBox, kCompletedWindow, title, message);
}

QString CFixUSBWidget::failureMessage(const file_fixing::Outcome &outcome)
{
    using file_fixing::Step;
    if (outcome.diskCheck == Step::NotChosen && outcome.showFiles == Step::NotChosen
        && outcome.cleanup == Step::NotChosen)
        return ResultText::tr("No option was chosen, so nothing\n"
                              "was done. Tick at least one option.");

    // At most three lines: the box has a fixed size. One line says why the
    // disk check did not run, one what became of the hidden files, one what
    // to try.
    QStringList lines;
    const bool checkFailed = outcome.diskCheck != Step::NotChosen && outcome.diskCheck != Step::Done;
    if (checkFailed) {
        switch (outcome.diskCheck) {
        case Step::NotStarted:
            lines.append(ResultText::tr("The disk check could not be started."));
            break;
        case Step::Crashed:
            lines.append(ResultText::tr("The disk check stopped unexpectedly."));
            break;
        case Step::CutOff:
            lines.append(ResultText::tr("The disk check stopped responding."));
            break;
        case Step::OutputTooLarge:
            lines.append(ResultText::tr("The disk check printed without end."));
            break;
        case Step::CouldNotCheck:
            lines.append(ResultText::tr("Windows could not check the drive."));
            break;
        default:
            lines.append(ResultText::tr("The disk check gave no report."));
            break;
        }
    }
    if (outcome.showFiles == Step::Done && checkFailed)
        lines.append(ResultText::tr("Hidden files are visible again."));
    else if (outcome.showFiles != Step::NotChosen && outcome.showFiles != Step::Done)
        lines.append(ResultText::tr("Hidden files could not be shown."));

    // A refusal by the drive itself: on a stick or card that is most often
    // its write protection; a local disk is never listed on that page.
    if (outcome.diskCheck == Step::CouldNotCheck || outcome.showFiles == Step::Refused) {
        lines.append(outcome.localDisk ? ResultText::tr("Close the programs using it and retry.")
                                       : ResultText::tr("If write-protected, use Write Protection."));
    }
    // The clean-up's line takes the place of the advice when the box is
    // full: saying that nothing was moved matters more.
    const QString cleanupLine = virus_cleanup::failureLine(outcome.cleanupResult);
    if (!cleanupLine.isEmpty()) {
        if (lines.size() >= 3)
            lines.removeLast();
        lines.append(cleanupLine);
    }
    return lines.join(QLatin1Char('\n'));
}

void CFixUSBWidget::slotView()
{
    page_parts::viewDrive(kCompletedWindow, driveComboBox);
}
