#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class CInitDiskInfoThd;
class QEventLoop;
class QLabel;
class QThread;
class SplashPicture;

// The frameless start-up window: a background picture with a loading
// animation, shown while a worker thread rebuilds the drive inventory.
// One window serves one scan: construct, showAndWait(), destroy.
//
// Overlapping scans: a second splash shown while another's scan runs (a
// tray "Show" handled inside the first wait loop) waits too; its scan
// starts once the running one has ended, because the inventory lets one
// scan run at a time.
class CSplashWin : public QWidget
{
    Q_OBJECT
public:
    explicit CSplashWin(QWidget *parent);
    // Waits for a scan still running, then disposes of the thread, the wait
    // loop and the animation.
    ~CSplashWin() override;

    // Shows the window, starts the scan and returns once it has finished.
    void showAndWait();

    // Centre of the available area, measured from the screen's origin.
    static QPoint centredPosition(const QRect &availableArea, const QSize &windowSize);

    // The parts disposed of by the destructor, for checks.
    QEventLoop *waitLoop() const;
    QThread *scanThread() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slotThreadFinished();

private:
    QPointer<QLabel> m_loadingLabel;
    QPointer<QEventLoop> m_waitLoop;
    CInitDiskInfoThd *m_scanThread = nullptr;
    bool m_scanFinished = false;
    std::unique_ptr<SplashPicture> m_background;
};
