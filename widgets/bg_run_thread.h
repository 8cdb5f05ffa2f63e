#pragma once

#include <QThread>

// The worker thread of one operation button: runs the page's operation
// function with its argument, nothing else. Restarted for every operation.
class CBgRunThread : public QThread
{
    Q_OBJECT
public:
    using RunFunction = int (*)(void *argument);

    CBgRunThread(RunFunction function, void *argument);

protected:
    void run() override;

private:
    void *m_argument;
    RunFunction m_function;
};
