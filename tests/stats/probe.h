#pragma once

#include <QByteArrayList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Paths and helpers shared by the statistics suites.
namespace statstest {

// The folder of the running suite, which is build/bin beside the program.
QString binFolder();
QString realLibrary();
// The recording stand-in library: "full" or "send-only".
QString doubleLibrary(const QString &variant);
QString probeProgram();

// Copies `file` into `folder` under its own name.
bool copyInto(const QString &file, const QString &folder);

// Runs a stats_probe and returns its output lines; empty when it did not
// run to a clean end.
QByteArrayList runProbe(const QString &program, const QStringList &arguments, const QString &workingFolder,
                        const QProcessEnvironment &environment);

// The environment for a probe copied away from build/bin: it still finds
// the toolkit's libraries there on Windows.
QProcessEnvironment probeEnvironment();

} // namespace statstest
