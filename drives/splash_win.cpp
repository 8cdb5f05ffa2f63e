#include "drives/splash_win.h"

#include "drives/init_disk_info_thd.h"
#include "drives/splash_picture.h"
#include "widgets/resource_file.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const char kBackgroundFile[] = "./res/start-bg.png";
const char kLoadingFile[] = "./res/loading.gif";
const char kIconFile[] = "./res/icon.ico";

// One icon for every splash. Each new QIcon has its own cache key, so the
// pixmaps the window system asks of it would pile up in the pixmap cache
// with every tray "Show"; the shared one is loaded once and reused.
QIcon windowIconOfSplash()
{
    static QIcon icon;
    static bool releaseRegistered = false;
    if (icon.isNull()) // a missing file is tried again next time
        icon = QIcon(resourceFile(QString::fromLatin1(kIconFile)));
    if (!releaseRegistered) {
        releaseRegistered = true;
        // Let go of it with the application, while pixmaps can still go.
        qAddPostRoutine([] { icon = QIcon(); });
    }
    return icon;
}

} // namespace

CSplashWin::CSplashWin(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setWindowIcon(windowIconOfSplash());
    setWindowTitle(QStringLiteral("Orvane Tandry"));

    QVBoxLayout *layout = new QVBoxLayout;
    setLayout(layout);
    setContentsMargins(0, 0, 0, 0);
    layout->setContentsMargins(0, 0, 0, 0);

    // The splash opens on the primary screen: its pictures are the ones
    // drawn for that screen's pixel ratio.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;

    // The picture's own size; a missing picture leaves the size alone.
    int backgroundRatio = 1;
    const QString background = resourcePictureFile(QString::fromLatin1(kBackgroundFile), ratio, &backgroundRatio);
    m_background = std::make_unique<SplashPicture>(background, backgroundRatio);
    if (m_background->size().isValid())
        resize(m_background->size());

    if (screen)
        move(centredPosition(screen->availableGeometry(), size()));

    m_loadingLabel = new QLabel;
    // Owned by the label, so it goes with the window. Qt's reader gives
    // the frames of an "@2x" file a pixel ratio of 2, so the label shows
    // them at the plain animation's logical size.
    QMovie *movie = new QMovie(resourcePictureFile(QString::fromLatin1(kLoadingFile), ratio), QByteArray(), m_loadingLabel);
    m_loadingLabel->setMovie(movie);
    movie->start();
    layout->addWidget(m_loadingLabel, 0, Qt::AlignHCenter | Qt::AlignBottom);

    m_waitLoop = new QEventLoop;
    if (m_waitLoop) {
        m_scanThread = new CInitDiskInfoThd;
        connect(m_scanThread, SIGNAL(finished()), this, SLOT(slotThreadFinished()), Qt::AutoConnection);
    }
}

CSplashWin::~CSplashWin()
{
    if (m_scanThread) {
        m_scanThread->wait();
        delete m_scanThread;
        m_scanThread = nullptr;
    }
    if (m_waitLoop) {
        if (m_waitLoop->isRunning()) {
            m_waitLoop->exit(0);
            m_waitLoop->deleteLater();
        } else {
            delete m_waitLoop.data();
        }
    }
}

void CSplashWin::showAndWait()
{
    // The scan starts first, so its device queries overlap the window's
    // creation; its end is a queued call, seen by the loop below.
    m_scanFinished = false;
    if (m_scanThread)
        m_scanThread->start(QThread::InheritPriority);
    show();
    if (!m_scanThread)
        return;
    // Loop until the scan's end has been seen: the finish may be handled
    // before the loop runs, and an application exit also ends nested loops.
    // Once the application is quitting no loop runs any more (exec returns
    // at once with -1), so the queued finish would never arrive: wait for
    // the thread itself.
    while (m_waitLoop && !m_scanFinished) {
        if (m_waitLoop->exec() < 0) {
            m_scanThread->wait();
            m_scanFinished = true;
        }
    }
}

void CSplashWin::slotThreadFinished()
{
    m_scanFinished = true;
    if (m_waitLoop)
        m_waitLoop->exit(0);
}

void CSplashWin::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage &background = m_background->image();
    // Into the logical size the picture stands for, whatever its ratio.
    if (!background.isNull())
        painter.drawImage(QRectF(QPointF(0.0, 0.0), QSizeF(m_background->size())), background);
}

QPoint CSplashWin::centredPosition(const QRect &availableArea, const QSize &windowSize)
{
    return QPoint((availableArea.width() - windowSize.width()) / 2,
                  (availableArea.height() - windowSize.height()) / 2);
}

QEventLoop *CSplashWin::waitLoop() const
{
    return m_waitLoop.data();
}

QThread *CSplashWin::scanThread() const
{
    return m_scanThread;
}
