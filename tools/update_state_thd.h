#pragma once

#include "tools/update_watch.h"

#include <QThread>

#include <functional>

// Runs one look at the update switch off the interface thread (a look may
// take up to 90 s per command, a switch-off longer) and hands the reading
// over with sigRead(), which reaches a receiver in the interface thread
// queued. Deletes itself when done; a receiver that is gone by then gets
// nothing.
class CUpdateStateThd : public QThread
{
    Q_OBJECT
public:
    using Work = std::function<update_watch::Reading()>;
    explicit CUpdateStateThd(Work work);

signals:
    void sigRead(const update_watch::Reading &reading);

protected:
    void run() override;

private:
    Work m_work;
};
