#include "probe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace statstest {

QString binFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString realLibrary()
{
    return binFolder() + QStringLiteral("/NimbalWrap.DLL");
}

QString doubleLibrary(const QString &variant)
{
    return binFolder() + QStringLiteral("/stats-doubles/") + variant + QStringLiteral("/NimbalWrap.DLL");
}

QString probeProgram()
{
#ifdef Q_OS_WIN
    return binFolder() + QStringLiteral("/stats_probe.exe");
#else
    return binFolder() + QStringLiteral("/stats_probe");
#endif
}

bool copyInto(const QString &file, const QString &folder)
{
    return QFile::copy(file, QDir(folder).filePath(QFileInfo(file).fileName()));
}

QByteArrayList runProbe(const QString &program, const QStringList &arguments, const QString &workingFolder,
                        const QProcessEnvironment &environment)
{
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setWorkingDirectory(workingFolder);
    probe.start(program, arguments);
    // A bound against a hung probe, not a measure of speed.
    if (!probe.waitForFinished(120000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        probe.kill();
        probe.waitForFinished();
        return {};
    }
    QByteArrayList lines = probe.readAllStandardOutput().trimmed().split('\n');
    for (QByteArray &line : lines)
        line = line.trimmed(); // "\r\n" on Windows
    return lines;
}

QProcessEnvironment probeEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#ifdef Q_OS_WIN
    environment.insert(QStringLiteral("PATH"), QDir::toNativeSeparators(binFolder()) + QLatin1Char(';')
                                                   + environment.value(QStringLiteral("PATH")));
#endif
    return environment;
}

} // namespace statstest
