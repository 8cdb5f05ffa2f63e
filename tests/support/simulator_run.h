#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#ifndef Q_OS_WIN
// One run of a simulated system command (build/bin/simulators) on the
// machine ORVANE_MACHINE names.
struct SimulatorRun
{
    int exitCode = -1;
    QString output; // standard output
    QString errors; // standard error: the simulator's complaints about the machine folder
};

// `asUnprivileged`: when the suite runs as root, the command runs as the
// user "nobody", so that file permissions bind it as they bind a user.
SimulatorRun runSimulator(const QString &name, const QStringList &arguments, bool asUnprivileged = false,
                          const QByteArray &input = QByteArray());

// Makes the machine folder and everything in it readable and writable by
// every user, so that an unprivileged run meets only the limits a test sets.
void shareWithEveryone(const QString &folder);
#endif
