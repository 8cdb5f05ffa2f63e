// diskpart.exe /s FILE: runs a disk script on the simulated machine. Knows
// "select disk N", "attributes disk [set|clear] readonly", "attributes
// disk", "rem" and "exit". As in the real tool, the first failing command
// ends the script with an error code. A script past the kit's size bound is
// refused whole.
#include "kit/invocation.h"
#include "kit/script_file.h"
#include "kit/simulated_disks.h"
#include "machine/machine.h"

#include <QRegularExpression>

namespace {

enum ExitCode { kOk = 0, kBadArguments = 2, kScriptUnreadable = 3, kNoObject = 5 };

class DiskPart
{
public:
    explicit DiskPart(sim::Console &console)
        : m_console(console)
    {
    }

    void header()
    {
        const QString computer = host::Machine::profile().value(QStringLiteral("computerName")).toString(QStringLiteral("DESKTOP-ORVANE"));
        m_console.line();
        m_console.line(QStringLiteral("Microsoft DiskPart version 10.0.19041.3636"));
        m_console.line();
        m_console.line(QStringLiteral("Copyright (C) Microsoft Corporation."));
        m_console.line(QStringLiteral("On computer: %1").arg(computer));
        m_console.line();
    }

    // Runs one command line; returns the exit code it ends the script with,
    // or -1 to go on.
    int run(const QString &commandLine)
    {
        const QStringList words = commandLine.simplified().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty() || words.first() == QLatin1String("rem"))
            return -1;
        if (words.first() == QLatin1String("exit")) {
            m_console.line();
            m_console.line(QStringLiteral("Leaving DiskPart..."));
            return kOk;
        }
        if (words.size() == 3 && words.at(0) == QLatin1String("select") && words.at(1) == QLatin1String("disk"))
            return selectDisk(words.at(2));
        if (words.size() >= 2 && words.at(0).startsWith(QLatin1String("attr")) && words.at(1) == QLatin1String("disk"))
            return diskAttributes(words.mid(2));
        help();
        return kBadArguments;
    }

private:
    int selectDisk(const QString &numberText)
    {
        bool isNumber = false;
        const int number = numberText.toInt(&isNumber);
        if (!isNumber || host::Machine::diskEntry(host::Machine::profile(), number).isEmpty()) {
            m_console.line(QStringLiteral("The disk you specified is not valid."));
            m_console.line();
            m_console.line(QStringLiteral("There is no disk selected."));
            m_console.line();
            m_selected = -1;
            return kNoObject;
        }
        m_selected = number;
        m_console.line(QStringLiteral("Disk %1 is now the selected disk.").arg(number));
        m_console.line();
        return -1;
    }

    int diskAttributes(const QStringList &rest)
    {
        const bool show = rest.isEmpty();
        const bool change = rest.size() == 2 && (rest.at(0) == QLatin1String("set") || rest.at(0) == QLatin1String("clear"))
                         && rest.at(1) == QLatin1String("readonly");
        if (!show && !change) {
            m_console.line(QStringLiteral("The arguments specified for this command are not valid."));
            m_console.line(QStringLiteral("For more information on the command type: HELP ATTRIBUTES DISK"));
            m_console.line();
            return kBadArguments;
        }
        if (m_selected < 0) {
            m_console.line(QStringLiteral("There is no disk selected."));
            m_console.line(QStringLiteral("Please select a disk and try again."));
            m_console.line();
            return kNoObject;
        }
        if (show) {
            showAttributes();
            return -1;
        }
        const bool set = rest.at(0) == QLatin1String("set");
        if (!sim::setDiskReadOnly(m_selected, set)) {
            m_console.line(QStringLiteral("DiskPart failed to %1 disk attributes.").arg(set ? QStringLiteral("set") : QStringLiteral("clear")));
            m_console.line();
            return kNoObject;
        }
        m_console.line(set ? QStringLiteral("Disk attributes set successfully.") : QStringLiteral("Disk attributes cleared successfully."));
        m_console.line();
        return -1;
    }

    void showAttributes()
    {
        const QJsonObject profile = host::Machine::profile();
        const QJsonObject disk = host::Machine::diskEntry(profile, m_selected);
        const bool readOnly = disk.value(QStringLiteral("readOnly")).toBool();
        const bool systemDisk = sim::drivesOnDisk(profile, m_selected).contains(sim::systemDrive());
        const auto yesNo = [](bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); };
        // The current state also shows a closed lock switch or a system policy;
        // "Read-only" is the attribute alone.
        m_console.line(QStringLiteral("Current Read-only State : %1").arg(yesNo(host::Machine::diskRefusesWrites(disk))));
        m_console.line(QStringLiteral("Read-only  : %1").arg(yesNo(readOnly)));
        m_console.line(QStringLiteral("Boot Disk  : %1").arg(yesNo(systemDisk)));
        m_console.line(QStringLiteral("Pagefile Disk  : %1").arg(yesNo(systemDisk)));
        m_console.line(QStringLiteral("Hibernation File Disk  : No"));
        m_console.line(QStringLiteral("Crashdump Disk  : %1").arg(yesNo(systemDisk)));
        m_console.line(QStringLiteral("Clustered Disk  : No"));
        m_console.line();
    }

    void help()
    {
        m_console.line();
        m_console.line(QStringLiteral("Microsoft DiskPart version 10.0.19041.3636"));
        m_console.line();
        m_console.line(QStringLiteral("ATTRIBUTES  - Manipulate volume or disk attributes."));
        m_console.line(QStringLiteral("EXIT        - Exit DiskPart."));
        m_console.line(QStringLiteral("HELP        - Display a list of commands."));
        m_console.line(QStringLiteral("REM         - Does nothing. This is used to comment scripts."));
        m_console.line(QStringLiteral("SELECT      - Shift the focus to an object."));
        m_console.line();
    }

    sim::Console &m_console;
    int m_selected = -1;
};

int runDiskPart(sim::Invocation &invocation)
{
    sim::Console &console = invocation.console();
    DiskPart diskPart(console);
    diskPart.header();

    const QStringList &arguments = invocation.arguments();
    QStringList lines;
    if (arguments.size() == 2 && arguments.at(0).compare(QLatin1String("/s"), Qt::CaseInsensitive) == 0) {
        QByteArray script;
        switch (sim::readScriptFile(arguments.at(1), &script)) {
        case sim::ScriptRead::Unreadable:
            console.line(QStringLiteral("The system cannot find the file specified."));
            console.line();
            return kScriptUnreadable;
        case sim::ScriptRead::TooLarge:
            // Refused whole, before any line of it runs.
            console.line(QStringLiteral("DiskPart has encountered an error: Not enough memory resources are available to process this command."));
            console.line(QStringLiteral("See the System Event Log for more information."));
            console.line();
            return kScriptUnreadable;
        case sim::ScriptRead::Read:
            break;
        }
        lines = QString::fromLocal8Bit(script).split(QRegularExpression(QStringLiteral("\r?\n")));
    } else if (!arguments.isEmpty()) {
        console.line(QStringLiteral("The arguments specified for this command are not valid."));
        return kBadArguments;
    } else {
        // Interactive: commands from standard input.
        for (;;) {
            console.write(QStringLiteral("DISKPART> "));
            const QByteArray before = console.input();
            const QString line = console.readLine();
            if (console.input() == before)
                return kOk;
            const int result = diskPart.run(line);
            if (result == kOk && line.trimmed().compare(QLatin1String("exit"), Qt::CaseInsensitive) == 0)
                return kOk;
        }
    }

    for (const QString &line : lines) {
        const int result = diskPart.run(line);
        if (result >= 0)
            return result;
    }
    return kOk;
}

} // namespace

int main(int argc, char **argv)
{
    sim::Invocation invocation(argc, argv);
    return invocation.finish(runDiskPart(invocation));
}
