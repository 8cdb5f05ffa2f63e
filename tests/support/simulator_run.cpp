#include "support/simulator_run.h"

#ifndef Q_OS_WIN
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <unistd.h>

SimulatorRun runSimulator(const QString &name, const QStringList &arguments, bool asUnprivileged, const QByteArray &input)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/simulators/") + name;
    QProcess process;
    if (asUnprivileged && ::geteuid() == 0) {
        process.setProgram(QStringLiteral("setpriv"));
        process.setArguments(QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                         QStringLiteral("--clear-groups"), QStringLiteral("--"), program}
                             + arguments);
    } else {
        process.setProgram(program);
        process.setArguments(arguments);
    }
    process.start();
    SimulatorRun run;
    if (!process.waitForStarted(10000))
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

void shareWithEveryone(const QString &folder)
{
    const QFileDevice::Permissions all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                       | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    const QFileDevice::Permissions search = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile::setPermissions(folder, all | search);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile::setPermissions(path, it.fileInfo().isDir() ? all | search : all);
    }
    // The lock file is made on first use: make it now, for everyone.
    QFile lock(folder + QStringLiteral("/.lock"));
    if (lock.open(QIODevice::Append))
        lock.close();
    QFile::setPermissions(lock.fileName(), all);
}
#endif
