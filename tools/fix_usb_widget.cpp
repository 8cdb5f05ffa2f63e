#include "tools/fix_usb_widget.h"

#include "stats/statistics.h"
#include "tools/drive_items.h"
#include "widgets/message_box.h"
#include "widgets/wait_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {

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
        page_parts::newTextLabel(QObject::tr("Quickly recover files that cannot be shown on local disk, USB drive or SD card."),
                     "font-size:16px; color:#333333;", true));
    layout->addSpacing(40);
    layout->addWidget(page_parts::newTextLabel(QObject::tr("Choose drive:"), "font-size:14px; color:#333333;", false));
    layout->addSpacing(10);
    driveComboBox = new QComboBox;
    driveComboBox->setFixedHeight(30);
    layout->addWidget(driveComboBox);
    showHiddenCheckBox = new QCheckBox(QObject::tr("Show hidden files."));
    showHiddenCheckBox->setCheckState(Qt::Checked);
    layout->addWidget(showHiddenCheckBox);
    checkFixCheckBox = new QCheckBox(QObject::tr("Check and fix file system error."));
    checkFixCheckBox->setCheckState(Qt::Checked);
    layout->addWidget(checkFixCheckBox);
    QLabel *note = page_parts::newTextLabel(QObject::tr("Check file system error and automatically fix file."),
                                "font-size:12px; color:#808080;", true);
    note->setEnabled(false);
    layout->addWidget(note);
    layout->addSpacing(10);
    progressLabel = page_parts::newProgressLine();
    layout->addWidget(progressLabel);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    actionButton = new CWaitButton(QObject::tr("Fix"), nullptr);
    actionButton->setRunFunction(RunOperation, this);
    actionButton->setPrepareFunction(PrepareOperation);
    layout->addWidget(actionButton, 0, Qt::AlignHCenter);

    connect(showHiddenCheckBox, SIGNAL(toggled(bool)), this, SLOT(slotCheckBoxToggled(bool)));
    connect(checkFixCheckBox, SIGNAL(toggled(bool)), this, SLOT(slotCheckBoxToggled(bool)));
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
    actionButton->setEnabled(isOn(showHiddenCheckBox) || isOn(checkFixCheckBox));
}

void CFixUSBWidget::PrepareOperation(void *argument)
{
    auto *page = static_cast<CFixUSBWidget *>(argument);
    if (!page)
        return;
    page->m_span.begin();
    // Shown here, on the interface thread, as the worker is about to start.
    if (page->progressLabel)
        page->progressLabel->show();
    page->m_outcome = file_fixing::Outcome();
    Request &request = page->m_request;
    request.ready = page->driveComboBox;
    if (!request.ready)
        return;
    request.driveText = page->driveComboBox->currentText();
    request.options.showHidden = isOn(page->showHiddenCheckBox);
    request.options.checkFix = isOn(page->checkFixCheckBox);
    request.options.showHiddenPresent = page->showHiddenCheckBox;
    request.options.checkFixPresent = page->checkFixCheckBox;
}

int CFixUSBWidget::RunOperation(void *argument)
{
    auto *page = static_cast<CFixUSBWidget *>(argument);
    if (!page)
        return 0;
    if (!page->m_request.ready)
        return 0;
    page->m_outcome = file_fixing::run(page->m_request.driveText, page->m_request.options);
    return 0;
}

void CFixUSBWidget::slotBtnClicked()
{
    const bool reloadDue = m_span.end();
    if (progressLabel)
        progressLabel->hide();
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
        page_parts::execCompletedDialog(this, resultMessageBox, kCompletedWindow, SLOT(slotView()));
        return;
    }
    if (outcome.result == Result::Busy) {
        page_parts::execBusyDialog(this, resultMessageBox, kCompletedWindow);
        return;
    }

    QString title = QObject::tr("Operation Not Completed");
    QString message;
    if (outcome.result == Result::DriveNotFound) {
        title = QObject::tr("Drive Not Found");
        message = QObject::tr("The chosen drive is no longer there.\n"
                              "Nothing was done: please choose\n"
                              "the drive again.");
    } else if (outcome.result == Result::DriveChanged) {
        title = QObject::tr("Drive Changed");
        message = QObject::tr("The drive has changed since the list\n"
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
    if (outcome.diskCheck == Step::NotChosen && outcome.showFiles == Step::NotChosen)
        return QObject::tr("No option was chosen, so nothing\n"
                           "was done. Tick at least one option.");

    // At most three lines: the box has a fixed size. One line says why the
    // disk check did not run, one what became of the hidden files, one what
    // to try.
    QStringList lines;
    const bool checkFailed = outcome.diskCheck != Step::NotChosen && outcome.diskCheck != Step::Done;
    if (checkFailed) {
        switch (outcome.diskCheck) {
        case Step::NotStarted:
            lines.append(QObject::tr("The disk check could not be started."));
            break;
        case Step::Crashed:
            lines.append(QObject::tr("The disk check stopped unexpectedly."));
            break;
        case Step::CutOff:
            lines.append(QObject::tr("The disk check stopped responding."));
            break;
        case Step::OutputTooLarge:
            lines.append(QObject::tr("The disk check printed without end."));
            break;
        case Step::CouldNotCheck:
            lines.append(QObject::tr("Windows could not check the drive."));
            break;
        default:
            lines.append(QObject::tr("The disk check gave no report."));
            break;
        }
    }
    if (outcome.showFiles == Step::Done && checkFailed)
        lines.append(QObject::tr("Hidden files are visible again."));
    else if (outcome.showFiles != Step::NotChosen && outcome.showFiles != Step::Done)
        lines.append(QObject::tr("Hidden files could not be shown."));

    // A refusal by the drive itself: on a stick or card that is most often
    // its write protection; a local disk is never listed on that page.
    if (outcome.diskCheck == Step::CouldNotCheck || outcome.showFiles == Step::Refused) {
        lines.append(outcome.localDisk ? QObject::tr("Close the programs using it and retry.")
                                       : QObject::tr("If write-protected, use Write Protection."));
    }
    return lines.join(QLatin1Char('\n'));
}

void CFixUSBWidget::slotView()
{
    page_parts::viewDrive(kCompletedWindow, driveComboBox);
}
