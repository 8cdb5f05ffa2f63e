#pragma once

#include <QThread>

// Rebuilds the drive inventory once, off the interface thread.
class CInitDiskInfoThd : public QThread
{
    Q_OBJECT
public:
    explicit CInitDiskInfoThd(QObject *parent = nullptr);
    ~CInitDiskInfoThd() override;

protected:
    void run() override;
};
