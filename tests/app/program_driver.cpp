#include "program_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

namespace program_driver {

const QString kTitle = QStringLiteral("^Orvane Tandry Beta$");
const QString kSplashTitle = QStringLiteral("^Orvane Tandry$");

QStringList xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList visibleWindows(qint64 pid, const QString &title)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(pid), QStringLiteral("--name"), title});
}

QStringList anyVisibleWindows(qint64 pid)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(pid)});
}

namespace {

QString waitForWindowOtherThan(qint64 pid, const QString &except, int timeoutMs, const QString &title)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QStringList windows = visibleWindows(pid, title);
        windows.removeAll(except);
        if (!windows.isEmpty())
            return windows.first();
        QTest::qWait(100);
    }
    return {};
}

} // namespace

QString waitForWindow(qint64 pid, int timeoutMs, const QString &title)
{
    return waitForWindowOtherThan(pid, QString(), timeoutMs, title);
}

QString waitForOtherWindow(qint64 pid, const QString &except, int timeoutMs)
{
    return waitForWindowOtherThan(pid, except, timeoutMs, kTitle);
}

bool waitUntilNoWindow(qint64 pid, int timeoutMs, const QString &title)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (visibleWindows(pid, title).isEmpty())
            return true;
        QTest::qWait(100);
    }
    return false;
}

bool waitForWindowGone(const QString &window, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (!xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), kTitle}).contains(window))
            return true;
        QTest::qWait(100);
    }
    return false;
}

QString waitForWindowOfSize(qint64 pid, const QSize &size, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        for (const QString &window : visibleWindows(pid)) {
            if (windowSize(window) == size)
                return window;
        }
        QTest::qWait(200);
    }
    return {};
}

bool waitForWindowCount(qint64 pid, int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QStringList windows = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                                             QStringLiteral(".*")});
        if (windows.size() == count)
            return true;
        QTest::qWait(100);
    }
    return false;
}

QSize windowSize(const QString &window)
{
    // "Geometry: 660x500"
    for (const QString &line : xdotool({QStringLiteral("getwindowgeometry"), window})) {
        const int at = line.indexOf(QStringLiteral("Geometry: "));
        if (at >= 0) {
            const QStringList parts = line.mid(at + 10).trimmed().split(QLatin1Char('x'));
            if (parts.size() == 2)
                return QSize(parts.at(0).toInt(), parts.at(1).toInt());
        }
    }
    return {};
}

void click(const QString &window, const QPoint &point, int button)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(point.x()),
             QString::number(point.y()), QStringLiteral("click"), QString::number(button)});
}

void dragAndRelease(const QString &window, const QPoint &from, const QPoint &to)
{
    const QString pause = QStringLiteral("0.2");
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(from.x()),
             QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"), pause,
             QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number((from.x() + to.x()) / 2),
             QString::number((from.y() + to.y()) / 2), QStringLiteral("sleep"), pause, QStringLiteral("mousemove"),
             QStringLiteral("--window"), window, QString::number(to.x()), QString::number(to.y()),
             QStringLiteral("sleep"), pause, QStringLiteral("mouseup"), QStringLiteral("1")});
}

// Presses Enter on the box until its process ends: a key sent before the
// freshly mapped box has settled its focus is lost.
bool dismissBox(QProcess &process, const QString &window)
{
    bool ended = false;
    for (int attempt = 0; attempt < 30 && !ended; ++attempt) {
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), window, QStringLiteral("Return")});
        ended = process.waitForFinished(500);
    }
    // A box that goes between the key's press and release leaves the key
    // held on the display, and its repeats would answer the next box.
    xdotool({QStringLiteral("keyup"), QStringLiteral("Return")});
    return ended;
}


Program::Program(const QStringList &arguments, const QString &workingDirectory)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(workingDirectory.isEmpty() ? QDir::tempPath() : workingDirectory);
    // A loaded machine can refuse a display connection now and then; that
    // is the test bed's fault, not the program's: start again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/OrvaneTandry"), arguments);
        if (!m_process.waitForFinished(1500))
            break;
        const QByteArray errors = m_process.readAllStandardError();
        if (!errors.contains("could not connect to display"))
            break;
        qWarning("display refused the connection; starting again");
    }
}

Program::~Program()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

TrayHost::TrayHost()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // On a loaded machine trayer now and then ends before it maps its
    // panel, or is slow to: the test bed's trouble, so it gets a second go.
    for (int attempt = 0; attempt < 2 && m_panel.isEmpty(); ++attempt) {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
        m_process.start(QStringLiteral("trayer"),
                        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                         QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"),
                         QStringLiteral("24"), QStringLiteral("--SetDockType"), QStringLiteral("false")});
        QElapsedTimer timer;
        timer.start();
        while (m_panel.isEmpty() && timer.elapsed() < 15000 && m_process.state() != QProcess::NotRunning) {
            const QStringList panels = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                                                QString::number(m_process.processId()), QStringLiteral("--name"),
                                                QStringLiteral("^panel$")});
            if (!panels.isEmpty())
                m_panel = panels.first();
            else
                QTest::qWait(100);
        }
    }
}

TrayHost::~TrayHost()
{
    m_process.terminate();
    if (!m_process.waitForFinished(3000))
        m_process.kill();
    m_process.waitForFinished(3000);
}

bool TrayHost::isRunning() const
{
    return !m_panel.isEmpty() && m_process.state() == QProcess::Running;
}

QString TrayHost::iconOf(qint64 pid) const
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), m_panel});
    tree.waitForFinished(10000);
    const QString embedded = QString::fromLatin1(tree.readAllStandardOutput());
    // By process only: the icon's window answers no name search.
    const QStringList windows =
        xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"), QString::number(pid)});
    for (const QString &window : windows) {
        const QString hex = QStringLiteral("0x") + QString::number(window.toULong(), 16) + QLatin1Char(' ');
        if (embedded.contains(hex))
            return window;
    }
    return {};
}

QString TrayHost::waitForIconOf(qint64 pid, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QString icon = iconOf(pid);
        if (!icon.isEmpty())
            return icon;
        QTest::qWait(100);
    }
    return {};
}

// Opens the icon's menu with the right button and clicks its last entry,
// until the program ends: a click that reaches a menu still settling after
// its mapping is lost, so the menu is opened again.
bool chooseLastMenuEntry(Program &program, const QString &icon)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QStringList before = anyVisibleWindows(program.pid());
        click(icon, QPoint(5, 5), 3);
        QString menu;
        QElapsedTimer timer;
        timer.start();
        while (menu.isEmpty() && timer.elapsed() < 10000) {
            for (const QString &candidate : anyVisibleWindows(program.pid())) {
                if (!before.contains(candidate))
                    menu = candidate;
            }
            QTest::qWait(100);
        }
        if (menu.isEmpty())
            continue;
        QTest::qWait(200 * (attempt + 1));
        const QSize menuSize = windowSize(menu);
        click(menu, QPoint(menuSize.width() / 2, menuSize.height() - 8));
        if (program.finished(3000))
            return true;
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")}); // a menu left open
    }
    return false;
}

} // namespace program_driver
