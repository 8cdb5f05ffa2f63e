#pragma once

#include <QThread>

// Asks once whether the Windows Update service runs, off the interface
// thread (the check may take up to 90 s), and hands the answer over with
// sigChecked(), which reaches a receiver in the interface thread queued.
// Deletes itself when done; a receiver that is gone by then gets nothing.
class CUpdateStateThd : public QThread
{
    Q_OBJECT
public:
    CUpdateStateThd();

signals:
    void sigChecked(bool running);

protected:
    void run() override;
};
