#include "tools/disable_update_widget.h"

#include "stats/statistics.h"
#include "tools/page_parts.h"
#include "tools/update_state_thd.h"
#include "widgets/message_box.h"
#include "widgets/wait_button.h"

#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const char kCompletedWindow[] = "UpdateCompleted";

} // namespace

CDisableUpdateWidget::CDisableUpdateWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout;
    setLayout(layout);
    layout->setContentsMargins(20, 20, 20, 20);

    layout->addWidget(page_parts::newTextLabel(QObject::tr("Easily disable/enable Windows Automatic Updates."),
                                               "font-size:16px; color:#333333;", true));
    layout->addSpacing(10);
    progressLabel = page_parts::newProgressLine();
    layout->addWidget(progressLabel);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // No answer yet counts as running, as no output does; the button waits
    // for the real answer.
    actionButton = new CWaitButton(QObject::tr("Disable"), nullptr);
    actionButton->setRunFunction(RunOperation, this);
    actionButton->setPrepareFunction(PrepareOperation);
    actionButton->setEnabled(false);
    layout->addWidget(actionButton, 0, Qt::AlignHCenter);
    connect(actionButton, SIGNAL(sigReleased()), this, SLOT(slotBtnClicked()));

    // The check runs off the interface thread, so the window paints while
    // it waits; the progress line says why the button is not ready.
    progressLabel->show();
    auto *check = new CUpdateStateThd;
    connect(check, SIGNAL(sigChecked(bool)), this, SLOT(slotStateChecked(bool)), Qt::QueuedConnection);
    check->start();
}

CDisableUpdateWidget::~CDisableUpdateWidget() = default;

void CDisableUpdateWidget::slotStateChecked(bool running)
{
    if (progressLabel)
        progressLabel->hide();
    setCaption(running);
    if (actionButton)
        actionButton->setEnabled(true);
}

void CDisableUpdateWidget::setCaption(bool running)
{
    if (actionButton)
        actionButton->setText(running ? QObject::tr("Disable") : QObject::tr("Enable"));
}

void CDisableUpdateWidget::PrepareOperation(void *argument)
{
    auto *page = static_cast<CDisableUpdateWidget *>(argument);
    if (!page)
        return;
    page->m_outcome = update_switch::Outcome();
    page->m_request.ready = page->actionButton;
    // Shown here, on the interface thread, as the worker is about to start.
    if (page->m_request.ready && page->progressLabel)
        page->progressLabel->show();
    if (page->actionButton)
        page->m_request.direction = page->actionButton->text() == QObject::tr("Enable")
                                        ? update_switch::Direction::SwitchOn
                                        : update_switch::Direction::SwitchOff;
}

int CDisableUpdateWidget::RunOperation(void *argument)
{
    auto *page = static_cast<CDisableUpdateWidget *>(argument);
    if (!page || !page->m_request.ready)
        return 0;
    page->m_outcome = update_switch::run(page->m_request.direction, page->m_waits);
    return 0;
}

void CDisableUpdateWidget::slotBtnClicked()
{
    if (progressLabel)
        progressLabel->hide();
    if (actionButton && m_outcome.busy) {
        execResultBox(1, page_parts::busyTitle(), page_parts::busyMessage());
        return;
    }
    if (!actionButton || !m_outcome.ran)
        return;
    setCaption(m_outcome.runningAfter);
    showOutcome(m_outcome);
}

namespace {

// The longest line the result box shows whole.
const int kLineLength = 39;

// What the update repair service means for a switch-off, as a line of its
// own below the message; empty when it needs no word.
QString medicLine(update_switch::Outcome::Medic medic)
{
    using Medic = update_switch::Outcome::Medic;
    if (medic == Medic::StopsAtRestart)
        return QObject::tr("Update Medic stops at the next restart.");
    if (medic == Medic::MaySwitchBack)
        return QObject::tr("Windows may switch updates back on.");
    return QString();
}

QString partName(update_switch::Outcome::Part part, bool switchedOn)
{
    using Part = update_switch::Outcome::Part;
    switch (part) {
    case Part::Service:
        return switchedOn ? QObject::tr("starting the service") : QObject::tr("stopping the service");
    case Part::StartType:
        return QObject::tr("its start type");
    case Part::Policy:
        return QObject::tr("the policy");
    }
    return QString();
}

// "Not done: stopping the service, its start type." in lines the box shows
// whole.
QStringList partLines(const QList<update_switch::Outcome::Part> &parts, bool switchedOn)
{
    // A part's name is never broken across lines.
    QStringList units{QObject::tr("Not done:")};
    for (int i = 0; i < parts.size(); ++i)
        units.append(partName(parts.at(i), switchedOn) + QLatin1Char(i + 1 < parts.size() ? ',' : '.'));
    QStringList lines;
    for (const QString &word : units) {
        if (!lines.isEmpty() && lines.last().size() + 1 + word.size() <= kLineLength)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines.append(word);
    }
    return lines;
}

} // namespace

void CDisableUpdateWidget::showOutcome(const update_switch::Outcome &outcome)
{
    const bool switchedOn = outcome.direction == update_switch::Direction::SwitchOn;
    QStringList lines;
    QString title;
    int mode = 1;
    if (outcome.reached()) {
        mode = 0;
        title = QObject::tr("Operation Completed");
        lines.append(switchedOn ? QObject::tr("Automatic Updates have been enabled.")
                                : QObject::tr("Automatic Updates have been disabled."));
    } else if (!outcome.serviceReached()) {
        title = switchedOn ? QObject::tr("Automatic Updates Still Off") : QObject::tr("Automatic Updates Still On");
        lines.append(switchedOn ? QObject::tr("Automatic Updates could not be enabled.")
                                : QObject::tr("Automatic Updates could not be disabled."));
    } else {
        title = switchedOn ? QObject::tr("Automatic Updates Partly On") : QObject::tr("Automatic Updates Partly Off");
        lines.append(switchedOn ? QObject::tr("Automatic Updates are partly enabled.")
                                : QObject::tr("Automatic Updates are partly disabled."));
    }
    // A failed switch names each part that did not take.
    if (!outcome.reached())
        lines += partLines(outcome.partsNotTaken(), switchedOn);
    // The repair service matters only once the update service has stopped.
    const QString medic = outcome.serviceReached() ? medicLine(outcome.medic) : QString();
    if (!medic.isEmpty())
        lines.append(medic);
    execResultBox(mode, title, lines.join(QLatin1Char('\n')));
}

// Both boxes report their "OK" alike.
void CDisableUpdateWidget::execResultBox(int mode, const QString &title, const QString &message)
{
    page_parts::newResultDialog(this, resultMessageBox, mode, kCompletedWindow, title, message);
    if (!resultMessageBox)
        return;
    connect(resultMessageBox, SIGNAL(sigClicked()), this, SLOT(slotClicked()));
    resultMessageBox->exec();
}

void CDisableUpdateWidget::slotClicked()
{
    ReportEvent(kCompletedWindow, "Click_OK", nullptr);
}
