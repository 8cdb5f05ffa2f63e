#include "program_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

namespace program_driver {

namespace {
const QString kTitle = QStringLiteral("^Orvane Tandry Beta$");
} // namespace

QStringList xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList visibleWindows(qint64 pid)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(pid), QStringLiteral("--name"), kTitle});
}

QString waitForWindow(qint64 pid, int timeoutMs)
{
    return waitForOtherWindow(pid, QString(), timeoutMs);
}

QString waitForOtherWindow(qint64 pid, const QString &except, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QStringList windows = visibleWindows(pid);
        windows.removeAll(except);
        if (!windows.isEmpty())
            return windows.first();
        QTest::qWait(200);
    }
    return {};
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

void click(const QString &window, const QPoint &point)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(point.x()),
             QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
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

} // namespace program_driver
