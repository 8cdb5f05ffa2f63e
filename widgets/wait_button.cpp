#include "widgets/wait_button.h"
#include "widgets/resource_file.h"

#include <QIcon>
#include <QMouseEvent>

namespace {

constexpr int kFrameCount = 24;
constexpr int kFrameIntervalMs = 100;

} // namespace

CWaitButton::CWaitButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    for (int i = 0; i < kFrameCount; ++i)
        m_frames.append(QStringLiteral("./res/loading/loading%1.png").arg(i, 2, 10, QLatin1Char('0')));

    m_waitLoop = new QEventLoop(nullptr);
    if (m_waitLoop) {
        m_animationTimer = new QTimer(nullptr);
        connect(m_animationTimer, SIGNAL(timeout()), this, SLOT(slotChangeImage()));
    }
}

CWaitButton::~CWaitButton()
{
    retireWorker();
    delete m_animationTimer;
    delete m_waitLoop;
}

void CWaitButton::setRunFunction(RunFunction function, void *argument)
{
    m_runFunction = function;
    m_runArgument = argument;
    retireWorker();
    m_worker = new CBgRunThread(function, argument);
    connect(m_worker, SIGNAL(finished()), this, SLOT(slotThreadFinished()));
}

void CWaitButton::setPrepareFunction(PrepareFunction function)
{
    m_prepareFunction = function;
}

// A worker still running cannot be deleted; it then deletes itself when it
// ends, without reaching this button any more.
void CWaitButton::retireWorker()
{
    if (!m_worker)
        return;
    CBgRunThread *worker = m_worker;
    m_worker = nullptr;
    disconnect(worker, nullptr, this, nullptr);
    connect(worker, SIGNAL(finished()), worker, SLOT(deleteLater()));
    if (!worker->isRunning())
        delete worker;
}

namespace {
// Interface thread only.
int g_operationsRunning = 0;
} // namespace

bool CWaitButton::isAnyOperationRunning()
{
    return g_operationsRunning > 0;
}

void CWaitButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a completed click starts the operation: a press on the button
    // (which puts it down) and the release on it. A press dragged off the
    // button and released elsewhere, or a release whose press was not on
    // the button, would otherwise start diskpart or chkdsk.
    const bool clicked = isDown() && event && event->button() == Qt::LeftButton && hitButton(event->pos());
    setDown(false);
    // Without an operation nothing could ever end the wait.
    if (!clicked || !m_worker)
        return;

    struct Running
    {
        Running() { ++g_operationsRunning; }
        ~Running() { --g_operationsRunning; }
    } running;
    setEnabled(false);
    if (m_animationTimer)
        m_animationTimer->start(kFrameIntervalMs);
    if (m_prepareFunction)
        m_prepareFunction(m_runArgument);
    if (m_worker)
        m_worker->start(QThread::InheritPriority);
    if (m_waitLoop)
        m_waitLoop->exec(QEventLoop::ExcludeUserInputEvents);
}

void CWaitButton::slotChangeImage()
{
    if (m_frames.isEmpty())
        return;
    if (m_frameIndex >= m_frames.size())
        m_frameIndex = 0;
    setIcon(QIcon(resourceFile(m_frames.at(m_frameIndex))));
    ++m_frameIndex;
}

void CWaitButton::slotThreadFinished()
{
    if (m_animationTimer)
        m_animationTimer->stop();
    if (m_waitLoop)
        m_waitLoop->exit(0);
    m_frameIndex = 0;
    setIcon(QIcon(QString()));
    setEnabled(true);
    emit sigReleased();
}
