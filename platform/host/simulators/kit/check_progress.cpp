#include "kit/check_progress.h"

#include <QString>
#include <QThread>

namespace sim {

CheckProgress::CheckProgress(Console &console, int durationMs, int stages)
    : m_console(console)
    , m_durationMs(qMax(durationMs, 0))
    , m_stages(qMax(stages, 1))
{
}

void CheckProgress::ntfsStage(int stage, quint64 items)
{
    const qint64 stepMs = qint64(m_durationMs) / (qint64(m_stages) * kSteps);
    for (int step = 0; step <= kSteps; ++step) {
        const int stagePercent = step * 100 / kSteps;
        const int totalPercent = ((qMax(stage, 1) - 1) * 100 + stagePercent) / m_stages;
        const qint64 stepsLeft = qint64(m_stages - qMax(stage, 1)) * kSteps + (kSteps - step);
        const qint64 etaSeconds = (stepsLeft * stepMs + 999) / 1000;
        const QString eta = QStringLiteral("%1:%2:%3")
                                .arg(etaSeconds / 3600, 3)
                                .arg(etaSeconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                .arg(etaSeconds % 60, 2, 10, QLatin1Char('0'));
        rewrite(QStringLiteral("Progress: %1 of %2 done; Stage: %3%; Total: %4%; ETA: %5 %6")
                    .arg(items * quint64(step) / kSteps)
                    .arg(items)
                    .arg(stagePercent, 3)
                    .arg(totalPercent, 3)
                    .arg(eta)
                    .arg(QString(step % 3 + 1, QLatin1Char('.'))));
        if (step < kSteps)
            pause();
    }
    blank();
}

void CheckProgress::fatPhase()
{
    for (int step = 0; step <= kSteps; ++step) {
        rewrite(QStringLiteral("%1 percent completed.").arg(step * 100 / kSteps));
        if (step < kSteps)
            pause();
    }
    blank();
}

void CheckProgress::rewrite(const QString &text)
{
    // A shorter line leaves nothing of a longer one behind it.
    m_longest = qMax(m_longest, text.size());
    m_console.write(text.leftJustified(m_longest) + QLatin1Char('\r'));
}

void CheckProgress::blank()
{
    if (m_longest > 0)
        m_console.write(QString(m_longest, QLatin1Char(' ')) + QLatin1Char('\r'));
    m_longest = 0;
}

void CheckProgress::pause()
{
    const qint64 stepMs = qint64(m_durationMs) / (qint64(m_stages) * kSteps);
    if (stepMs > 0)
        QThread::msleep(ulong(stepMs));
}

} // namespace sim
