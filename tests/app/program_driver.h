#pragma once

#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QStringList>

// Drives the real program from outside on the X display (Xvfb in the test
// run), as a user does: xdotool finds its windows and clicks into them.
namespace program_driver {

QStringList xdotool(const QStringList &arguments);
// The visible windows of the process titled "Orvane Tandry Beta".
QStringList visibleWindows(qint64 pid);
// Waits for a visible window of the process and returns its id.
QString waitForWindow(qint64 pid, int timeoutMs = 20000);
// Waits for a visible window of the process other than `except`.
QString waitForOtherWindow(qint64 pid, const QString &except, int timeoutMs = 20000);
bool waitForWindowGone(const QString &window, int timeoutMs = 20000);
QSize windowSize(const QString &window);
// A real click at a point of the window.
void click(const QString &window, const QPoint &point);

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

} // namespace program_driver
