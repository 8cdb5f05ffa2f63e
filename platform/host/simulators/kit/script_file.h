#pragma once

#include <QByteArray>
#include <QString>

namespace sim {

// A file a command line names for the simulated command to read (a
// diskpart script). Read whole, but never more than a bound: a device that
// never ends (/dev/zero) or a huge file is refused instead of read into
// memory, and a named pipe gives what it holds at once instead of waiting.
enum class ScriptRead { Read, Unreadable, TooLarge };

// Far more than any script of the program (under 100 bytes); the real
// tools document no bound.
constexpr qint64 kScriptLimitBytes = 1024 * 1024;

ScriptRead readScriptFile(const QString &path, QByteArray *bytes, qint64 limitBytes = kScriptLimitBytes);

} // namespace sim
