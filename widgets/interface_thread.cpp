#include "widgets/interface_thread.h"

void PostToInterfaceThread(QObject *context, std::function<void()> call)
{
    if (!context || !call)
        return;
    QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
}
