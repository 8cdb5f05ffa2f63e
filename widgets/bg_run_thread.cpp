#include "widgets/bg_run_thread.h"

CBgRunThread::CBgRunThread(RunFunction function, void *argument)
    : QThread(nullptr)
    , m_argument(argument)
    , m_function(function)
{
}

void CBgRunThread::run()
{
    if (m_function)
        m_function(m_argument);
}
