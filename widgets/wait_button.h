#pragma once

#include "widgets/bg_run_thread.h"

#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

// The button that starts a page's operation. A completed click (a press on
// the button and its release on it) disables it, animates a waiting icon
// every 100 ms, runs the operation on a worker thread and keeps the
// interface thread in a local loop that paints and runs timers but takes no
// user input. When the worker ends the button enables
// itself again and emits sigReleased(): the operation has finished.
class CWaitButton : public QPushButton
{
    Q_OBJECT
public:
    using RunFunction = CBgRunThread::RunFunction;
    // Runs on the interface thread just before the worker starts, with the
    // operation's argument, so that the page can copy what the operation
    // needs from its widgets (the worker must not touch them).
    using PrepareFunction = void (*)(void *argument);

    CWaitButton(const QString &text, QWidget *parent);
    ~CWaitButton() override;

    // Hands over the operation; replaces the worker. Only while idle.
    void setRunFunction(RunFunction function, void *argument);
    void setPrepareFunction(PrepareFunction function);

    // True while any button's operation runs, up to the end of its
    // sigReleased() handling (its result box included): work the program
    // starts by itself waits for that.
    static bool isAnyOperationRunning();

signals:
    void sigReleased();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void slotChangeImage();
    void slotThreadFinished();

private:
    void retireWorker();

    RunFunction m_runFunction = nullptr;
    void *m_runArgument = nullptr;
    QPointer<QTimer> m_animationTimer;
    QPointer<QEventLoop> m_waitLoop;
    QPointer<CBgRunThread> m_worker;
    QStringList m_frames;
    int m_frameIndex = 0;
    PrepareFunction m_prepareFunction = nullptr;
};
