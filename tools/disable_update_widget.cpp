#include "tools/disable_update_widget.h"

#include "stats/statistics.h"
#include "tools/page_parts.h"
#include "tools/text_columns.h"
#include "tools/update_choice.h"
#include "tools/update_state_thd.h"
#include "widgets/message_box.h"
#include "widgets/wait_button.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {
struct PageText
{
    Q_DECLARE_TR_FUNCTIONS(UpdatePage)
};
struct ResultText
{
    Q_DECLARE_TR_FUNCTIONS(UpdateResult)
};

const char kCompletedWindow[] = "UpdateCompleted";
const char kWindow[] = "SystemUpdateManagerment";
const int kStatusLines = 3;

QLabel *newStatusLabel()
{
    auto *label = new QLabel;
    label->setStyleSheet(QStringLiteral("font-size:13px; color:#333333;"));
    return label;
}

} // namespace

CDisableUpdateWidget::CDisableUpdateWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout;
    setLayout(layout);
    layout->setContentsMargins(20, 20, 20, 20);

    layout->addWidget(page_parts::newTextLabel(PageText::tr("Easily disable/enable Windows Automatic Updates."),
                                               "font-size:16px; color:#333333;", true));
    layout->addSpacing(10);
    progressLabel = page_parts::newProgressLine();
    layout->addWidget(progressLabel);

    // What is switched off, line by line; shown once the first read answers.
    m_statusList = new QWidget;
    m_statusList->setObjectName(QStringLiteral("updateStatusList"));
    auto *grid = new QGridLayout(m_statusList);
    grid->setContentsMargins(0, 6, 0, 0);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, 1);
    for (int i = 0; i < kStatusLines; ++i) {
        QLabel *text = newStatusLabel();
        QLabel *mark = newStatusLabel();
        mark->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text->setObjectName(QStringLiteral("statusText%1").arg(i));
        mark->setObjectName(QStringLiteral("statusMark%1").arg(i));
        grid->addWidget(text, i, 0);
        grid->addWidget(mark, i, 1);
        m_statusTexts.append(text);
        m_statusMarks.append(mark);
    }
    m_statusList->hide();
    layout->addWidget(m_statusList);

    m_reversalLabel = page_parts::newTextLabel(QString(), "font-size:13px; color:#d9534f;", true);
    m_reversalLabel->setObjectName(QStringLiteral("reversalLine"));
    m_reversalLabel->hide();
    layout->addWidget(m_reversalLabel);

    layout->addSpacing(6);
    m_keepOffBox = new QCheckBox(PageText::tr("Keep automatic updates off"));
    m_keepOffBox->setStyleSheet(QStringLiteral("QCheckBox{color: #333333; font-size: 13px;}"));
    // Set before its connection, so this writes nothing.
    m_keepOffBox->setChecked(update_choice::read().keepOff);
    layout->addWidget(m_keepOffBox);
    connect(m_keepOffBox, SIGNAL(toggled(bool)), this, SLOT(slotKeepOffToggled(bool)));
    m_launchHint = page_parts::newTextLabel(
        PageText::tr("Across restarts only with \"Launch automatically at login\"."),
        "font-size:12px; color:#808080;", true);
    m_launchHint->setObjectName(QStringLiteral("launchHint"));
    layout->addWidget(m_launchHint);

    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // No answer yet counts as running, as no output does; the button waits
    // for the real answer.
    actionButton = new CWaitButton(PageText::tr("Disable"), nullptr);
    actionButton->setRunFunction(RunOperation, this);
    actionButton->setPrepareFunction(PrepareOperation);
    actionButton->setEnabled(false);
    layout->addWidget(actionButton, 0, Qt::AlignHCenter);
    connect(actionButton, SIGNAL(sigReleased()), this, SLOT(slotBtnClicked()));

    // The check runs off the interface thread, so the window paints while
    // it waits; the progress line says why the button is not ready.
    // The first read is also the check at start-up.
    progressLabel->show();
    startRead([] { return update_watch::readAll(update_watch::Reading::Origin::First); });

    // The only wake-up of the page while the program sits in the tray.
    m_hourlyCheck = new QTimer(this);
    m_hourlyCheck->setObjectName(QStringLiteral("updateCheckTimer"));
    m_hourlyCheck->setTimerType(Qt::VeryCoarseTimer);
    m_hourlyCheck->setInterval(kCheckIntervalMs);
    connect(m_hourlyCheck, SIGNAL(timeout()), this, SLOT(slotHourlyCheck()));
    m_hourlyCheck->start();
}

CDisableUpdateWidget::~CDisableUpdateWidget() = default;

void CDisableUpdateWidget::startRead(std::function<update_watch::Reading()> work)
{
    m_reading = true;
    auto *thread = new CUpdateStateThd(std::move(work));
    connect(thread, SIGNAL(sigRead(update_watch::Reading)), this, SLOT(slotStatusRead(update_watch::Reading)),
            Qt::QueuedConnection);
    thread->start();
}

void CDisableUpdateWidget::refreshStatus()
{
    // An operation reads the list itself when it ends.
    if (m_reading || m_keepingOff || CWaitButton::isAnyOperationRunning())
        return;
    startRead([] { return update_watch::readAll(update_watch::Reading::Origin::Show); });
}

void CDisableUpdateWidget::slotHourlyCheck()
{
    if (m_reading || m_keepingOff || CWaitButton::isAnyOperationRunning())
        return;
    startRead([] { return update_watch::lookOnce(); });
}

void CDisableUpdateWidget::setLaunchAtLogin(bool set)
{
    if (m_launchHint)
        m_launchHint->setVisible(!set);
}

void CDisableUpdateWidget::slotKeepOffToggled(bool checked)
{
    // A box that says "on" must be what the next start reads.
    if (update_choice::setKeepOff(checked) || !m_keepOffBox)
        return;
    const QSignalBlocker blocker(m_keepOffBox);
    m_keepOffBox->setChecked(!checked);
}

void CDisableUpdateWidget::slotStatusRead(const update_watch::Reading &reading)
{
    using Origin = update_watch::Reading::Origin;
    if (reading.origin == Origin::AfterKeepOff) {
        finishKeepOff(reading);
        return;
    }
    m_reading = false;
    // The full list; the hourly look leaves it as it is, except when it
    // finds a reversal, which the next full read then shows.
    if (reading.origin != Origin::Hourly)
        showLayers(reading.layers);
    const bool operationRunning = CWaitButton::isAnyOperationRunning();
    if (!m_stateKnown) {
        m_stateKnown = true;
        if (progressLabel && !operationRunning)
            progressLabel->hide();
        if (actionButton)
            actionButton->setEnabled(true);
    }
    // The caption follows the service, but never under a running operation,
    // whose direction it is.
    if (!operationRunning && !m_keepingOff && reading.layers.serviceState != update_switch::NoAnswer)
        setCaption(reading.layers.serviceState != update_switch::Stopped);
    else if (!operationRunning && reading.origin == Origin::First)
        setCaption(true); // no answer counts as running
    judge(reading);
    // The hourly look does not read the whole list; a reversal it found
    // is worth the full read, so the list shows what changed.
    if (reading.origin == Origin::Hourly && !m_reading && !m_keepingOff && m_reversalLabel
        && !m_reversalLabel->isHidden())
        startRead([] { return update_watch::readAll(update_watch::Reading::Origin::Show); });
}

void CDisableUpdateWidget::showLayers(const update_status::Layers &layers)
{
    const QList<update_watch::Line> lines = update_watch::statusLines(layers);
    for (int i = 0; i < lines.size() && i < m_statusTexts.size(); ++i) {
        if (m_statusTexts.at(i))
            m_statusTexts.at(i)->setText(lines.at(i).text);
        if (m_statusMarks.at(i)) {
            m_statusMarks.at(i)->setText(lines.at(i).done ? PageText::tr("Done") : PageText::tr("Not done"));
            m_statusMarks.at(i)->setStyleSheet(lines.at(i).done ? QStringLiteral("font-size:13px; color:#2e8b57;")
                                                                : QStringLiteral("font-size:13px; color:#808080;"));
        }
    }
    if (m_statusList)
        m_statusList->show();
}

// Compares the reading with the user's choice: a layer Windows switched
// back on since the last switch-off is a reversal, told and recorded once.
void CDisableUpdateWidget::judge(const update_watch::Reading &reading)
{
    // Under an operation the machine is on its way somewhere; the
    // operation's own reading follows.
    if (CWaitButton::isAnyOperationRunning() || m_keepingOff)
        return;
    const bool choiceOff = reading.remembered.choice == update_choice::Choice::Off;
    const QList<update_watch::Layer> back =
        choiceOff ? update_watch::backOn(reading.layers, m_hasExpected ? &m_expected : nullptr)
                  : QList<update_watch::Layer>();
    if (back.isEmpty()) {
        if (m_reversalLabel)
            m_reversalLabel->hide();
        // Off again (or never chosen off): a later reversal is a new one.
        if (reading.remembered.reversalNoticed)
            update_choice::setReversalNoticed(false);
        m_reversalNoticed = false;
        return;
    }
    if (m_reversalLabel) {
        m_reversalLabel->setText(update_watch::reversalLine(back));
        m_reversalLabel->show();
    }
    const bool newReversal = !reading.remembered.reversalNoticed && !m_reversalNoticed;
    if (newReversal) {
        m_reversalNoticed = true;
        update_choice::setReversalNoticed(true);
        ReportEvent(kWindow, "Info_Reverted", nullptr);
    }
    if (reading.remembered.keepOff) {
        keepOff(newReversal);
        return;
    }
    if (newReversal)
        emit sigNotify(PageText::tr("Windows switched automatic updates back on"),
                       PageText::tr("\"Disable\" on System Update Management switches them off again."));
}

// The same switch-off as the button's, on a worker of its own.
void CDisableUpdateWidget::keepOff(bool notify)
{
    m_keepingOff = true;
    m_notifyAfterKeepOff = notify;
    setWorking(true);
    const update_switch::Waits waits = m_waits;
    startRead([waits] {
        const update_switch::Outcome outcome = update_switch::run(update_switch::Direction::SwitchOff, waits);
        update_watch::Reading reading = update_watch::readAll(update_watch::Reading::Origin::AfterKeepOff);
        reading.outcome = outcome;
        return reading;
    });
}

void CDisableUpdateWidget::finishKeepOff(const update_watch::Reading &reading)
{
    m_reading = false;
    m_keepingOff = false;
    setWorking(false);
    showLayers(reading.layers);
    // Another operation on this PC (the console program's, say) held the
    // lock, so nothing ran: the next check tries again.
    if (reading.outcome.busy)
        return;
    setCaption(reading.outcome.runningAfter);
    const bool reached = reading.outcome.reached();
    // Off again: a later reversal is a new one. Otherwise the reversal
    // stands, already told (the switch's choice write cleared its mark), and
    // the next check tries again against the same expectation.
    m_reversalNoticed = !reached;
    if (reached) {
        m_expected = reading.layers;
        m_hasExpected = true;
    } else {
        update_choice::setReversalNoticed(true);
    }
    if (m_reversalLabel) {
        m_reversalLabel->setText(reached ? PageText::tr("Windows switched updates back on; they were switched off again.")
                                         : PageText::tr("Windows switched updates back on; switching them off again did not fully work."));
        m_reversalLabel->show();
    }
    if (m_notifyAfterKeepOff)
        emit sigNotify(PageText::tr("Windows switched automatic updates back on"),
                       reached ? PageText::tr("Orvane Tandry switched them off again.")
                               : PageText::tr("Orvane Tandry could not switch them all off again."));
}

void CDisableUpdateWidget::setWorking(bool working)
{
    if (progressLabel)
        progressLabel->setVisible(working);
    if (actionButton)
        actionButton->setEnabled(!working && m_stateKnown);
}

void CDisableUpdateWidget::setCaption(bool running)
{
    if (actionButton)
        actionButton->setText(running ? PageText::tr("Disable") : PageText::tr("Enable"));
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
        page->m_request.direction = page->actionButton->text() == PageText::tr("Enable")
                                        ? update_switch::Direction::SwitchOn
                                        : update_switch::Direction::SwitchOff;
}

int CDisableUpdateWidget::RunOperation(void *argument)
{
    auto *page = static_cast<CDisableUpdateWidget *>(argument);
    if (!page || !page->m_request.ready)
        return 0;
    page->m_outcome = update_switch::run(page->m_request.direction, page->m_waits);
    page->m_afterOperation = update_watch::readAll(update_watch::Reading::Origin::AfterOperation);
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
    // The user's own switch: what it left is what is expected from now on.
    showLayers(m_afterOperation.layers);
    m_expected = m_afterOperation.layers;
    m_hasExpected = true;
    m_reversalNoticed = false;
    if (m_reversalLabel)
        m_reversalLabel->hide();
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
        return ResultText::tr("Update Medic stops at the next restart.");
    if (medic == Medic::MaySwitchBack)
        return ResultText::tr("Windows may switch updates back on.");
    return QString();
}

QString partName(update_switch::Outcome::Part part, bool switchedOn)
{
    using Part = update_switch::Outcome::Part;
    switch (part) {
    case Part::Service:
        return switchedOn ? ResultText::tr("starting the service") : ResultText::tr("stopping the service");
    case Part::StartType:
        return ResultText::tr("its start type");
    case Part::Policy:
        return ResultText::tr("the policy");
    }
    return QString();
}

// "Not done: stopping the service, its start type." in lines the box shows
// whole.
QStringList partLines(const QList<update_switch::Outcome::Part> &parts, bool switchedOn)
{
    // A part's name is never broken across lines.
    QStringList units{ResultText::tr("Not done:")};
    //: After each part of the list of what was not done but the last.
    const QString comma = ResultText::tr(",");
    //: After the last part of the list of what was not done.
    const QString stop = ResultText::tr(".");
    for (int i = 0; i < parts.size(); ++i)
        units.append(partName(parts.at(i), switchedOn) + (i + 1 < parts.size() ? comma : stop));
    QStringList lines;
    for (const QString &word : units) {
        const QString longer = lines.isEmpty() ? QString() : text_columns::joined(lines.last(), word);
        if (!lines.isEmpty() && text_columns::columns(longer) <= kLineLength)
            lines.last() = longer;
        else
            lines.append(word);
    }
    return lines;
}

} // namespace

namespace update_result {

Box box(const update_switch::Outcome &outcome)
{
    const bool switchedOn = outcome.direction == update_switch::Direction::SwitchOn;
    QStringList lines;
    Box box;
    if (outcome.reached()) {
        box.mode = 0;
        box.title = ResultText::tr("Operation Completed");
        lines.append(switchedOn ? ResultText::tr("Automatic Updates have been enabled.")
                                : ResultText::tr("Automatic Updates have been disabled."));
    } else if (!outcome.serviceReached()) {
        box.title = switchedOn ? ResultText::tr("Automatic Updates Still Off") : ResultText::tr("Automatic Updates Still On");
        lines.append(switchedOn ? ResultText::tr("Automatic Updates could not be enabled.")
                                : ResultText::tr("Automatic Updates could not be disabled."));
    } else {
        box.title = switchedOn ? ResultText::tr("Automatic Updates Partly On") : ResultText::tr("Automatic Updates Partly Off");
        lines.append(switchedOn ? ResultText::tr("Automatic Updates are partly enabled.")
                                : ResultText::tr("Automatic Updates are partly disabled."));
    }
    // A failed switch names each part that did not take.
    if (!outcome.reached())
        lines += partLines(outcome.partsNotTaken(), switchedOn);
    // The repair service matters only once the update service has stopped.
    const QString medic = outcome.serviceReached() ? medicLine(outcome.medic) : QString();
    if (!medic.isEmpty())
        lines.append(medic);
    box.message = lines.join(QLatin1Char('\n'));
    return box;
}

} // namespace update_result

void CDisableUpdateWidget::showOutcome(const update_switch::Outcome &outcome)
{
    const update_result::Box box = update_result::box(outcome);
    execResultBox(box.mode, box.title, box.message);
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
