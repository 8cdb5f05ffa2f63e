// replug E: plays a person pulling a USB stick or SD card out and putting it
// back: the drive is mounted afresh and takes its disk's state as it is now
// (for a disk with "remountToApply", its new read-only attribute or policy).
// Not a Windows command: a tool for people and tests on the simulated
// machine. Exit code 0 when the drive was mounted again, 1 otherwise.
#include "kit/invocation.h"
#include "machine/machine.h"

namespace {

int replug(sim::Invocation &invocation)
{
    sim::Console &console = invocation.console();
    const QStringList &arguments = invocation.arguments();
    const QString drive = arguments.size() == 1 ? host::Machine::driveOf(arguments.first()) : QString();
    if (drive.isEmpty()) {
        console.line(QStringLiteral("Usage: replug X:"));
        return 1;
    }
    if (!host::Machine::remount(drive)) {
        console.line(QStringLiteral("There is no drive %1 on this machine.").arg(drive));
        return 1;
    }
    console.line(QStringLiteral("%1 was removed and inserted again.").arg(drive));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    sim::Invocation invocation(argc, argv);
    return invocation.finish(replug(invocation));
}
