#pragma once

#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QStringList>

// Drives the real program from outside on the X display (Xvfb in the test
// run), as a user does: xdotool finds its windows and clicks into them.
namespace program_driver {

QStringList xdotool(const QStringList &arguments);
// The main window's and the message boxes' title, and the splash's, as
// xdotool name patterns.
extern const QString kTitle;
extern const QString kSplashTitle;

// The visible windows of the process titled `title` ("Orvane Tandry Beta").
// --all: xdotool's search matches any one criterion unless told otherwise.
QStringList visibleWindows(qint64 pid, const QString &title = kTitle);
// Every visible window of the process, named or not (menus, tray icons).
QStringList anyVisibleWindows(qint64 pid);
// Waits for a visible window of the process and returns its id.
QString waitForWindow(qint64 pid, int timeoutMs = 20000, const QString &title = kTitle);
// Waits until the process shows no window titled `title`.
bool waitUntilNoWindow(qint64 pid, int timeoutMs = 20000, const QString &title = kTitle);
// Waits for a visible window of the process other than `except`.
QString waitForOtherWindow(qint64 pid, const QString &except, int timeoutMs = 20000);
bool waitForWindowGone(const QString &window, int timeoutMs = 20000);
// Waits for a visible window of the process with that size.
QString waitForWindowOfSize(qint64 pid, const QSize &size, int timeoutMs = 20000);
// Waits until the process shows exactly `count` windows of any title
// (a drop-down list is one of its own).
bool waitForWindowCount(qint64 pid, int count, int timeoutMs = 10000);
QSize windowSize(const QString &window);
// A real click at a point of the window; `button` 3 is the right button.
void click(const QString &window, const QPoint &point, int button = 1);
// A press at `from` with the left button, the pointer dragged to `to` with
// the button held, and the release there.
void dragAndRelease(const QString &window, const QPoint &from, const QPoint &to);
// Presses Enter on a box until its process ends.
bool dismissBox(QProcess &process, const QString &window);

// The program started from the build's folder with the xcb platform.
class Program
{
public:
    explicit Program(const QStringList &arguments = {}, const QString &workingDirectory = QString());
    ~Program();
    QProcess &process() { return m_process; }
    qint64 pid() const { return m_process.processId(); }
    bool finished(int timeoutMs = 15000) { return m_process.waitForFinished(timeoutMs); }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
};

// trayer as the desktop's notification area, for as long as it lives.
class TrayHost
{
public:
    TrayHost();
    ~TrayHost();
    bool isRunning() const;
    // The process's window embedded in the tray host (its icon), or empty.
    QString iconOf(qint64 pid) const;
    QString waitForIconOf(qint64 pid, int timeoutMs = 20000) const;

private:
    QProcess m_process;
    QString m_panel;
};

// Opens the tray icon's menu with the right button and clicks its last
// entry, until the program ends.
bool chooseLastMenuEntry(Program &program, const QString &icon);

} // namespace program_driver
