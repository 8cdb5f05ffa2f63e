// diskpart.exe /s FILE: runs a disk script on the simulated machine. Knows
// "select disk N", "attributes disk [set|clear] readonly", "attributes
// disk", "rem" and "exit". As in the real tool, the first failing command
// ends the script with an error code. A script past the kit's size bound is
// refused whole. The profile's "language" chooses the
// words it prints: English, or German for "de-DE" (as a German Windows
// would; the German texts are our best rendering, not copied from one).
#include "kit/invocation.h"
#include "kit/script_file.h"
#include "kit/simulated_disks.h"
#include "machine/machine.h"

#include <QRegularExpression>

namespace {

// What diskpart prints, in one language.
struct Texts
{
    QString version, copyright, onComputer, invalidDisk, noDiskSelected, nowSelected, invalidArguments,
        moreHelp, selectFirst, failedToSet, failedToClear, setDone, clearedDone, currentState, readOnly, bootDisk,
        pagefileDisk, hibernationDisk, crashdumpDisk, clusteredDisk, yes, no, leaving;
};

Texts englishTexts()
{
    return {QStringLiteral("Microsoft DiskPart version 10.0.19041.3636"),
            QStringLiteral("Copyright (C) Microsoft Corporation."),
            QStringLiteral("On computer: %1"),
            QStringLiteral("The disk you specified is not valid."),
            QStringLiteral("There is no disk selected."),
            QStringLiteral("Disk %1 is now the selected disk."),
            QStringLiteral("The arguments specified for this command are not valid."),
            QStringLiteral("For more information on the command type: HELP ATTRIBUTES DISK"),
            QStringLiteral("Please select a disk and try again."),
            QStringLiteral("DiskPart failed to set disk attributes."),
            QStringLiteral("DiskPart failed to clear disk attributes."),
            QStringLiteral("Disk attributes set successfully."),
            QStringLiteral("Disk attributes cleared successfully."),
            QStringLiteral("Current Read-only State : %1"),
            QStringLiteral("Read-only  : %1"),
            QStringLiteral("Boot Disk  : %1"),
            QStringLiteral("Pagefile Disk  : %1"),
            QStringLiteral("Hibernation File Disk  : %1"),
            QStringLiteral("Crashdump Disk  : %1"),
            QStringLiteral("Clustered Disk  : %1"),
            QStringLiteral("Yes"),
            QStringLiteral("No"),
            QStringLiteral("Leaving DiskPart...")};
}

Texts germanTexts()
{
    return {QStringLiteral("Microsoft DiskPart-Version 10.0.19041.3636"),
            QStringLiteral("Copyright (C) Microsoft Corporation."),
            QStringLiteral("Auf Computer: %1"),
            QStringLiteral("Der angegebene Datenträger ist ungültig."),
            QStringLiteral("Es ist kein Datenträger ausgewählt."),
            QStringLiteral("Datenträger %1 ist jetzt der gewählte Datenträger."),
            QStringLiteral("Die für diesen Befehl angegebenen Argumente sind ungültig."),
            QStringLiteral("Geben Sie für weitere Informationen Folgendes ein: HELP ATTRIBUTES DISK"),
            QStringLiteral("Wählen Sie einen Datenträger aus, und wiederholen Sie den Vorgang."),
            QStringLiteral("Fehler beim Festlegen der Datenträgerattribute durch DiskPart."),
            QStringLiteral("Fehler beim Löschen der Datenträgerattribute durch DiskPart."),
            QStringLiteral("Die Datenträgerattribute wurden erfolgreich festgelegt."),
            QStringLiteral("Die Datenträgerattribute wurden erfolgreich gelöscht."),
            QStringLiteral("Aktueller schreibgeschützter Zustand : %1"),
            QStringLiteral("Schreibgeschützt  : %1"),
            QStringLiteral("Startdatenträger  : %1"),
            QStringLiteral("Auslagerungsdatei-Datenträger  : %1"),
            QStringLiteral("Ruhezustandsdatei-Datenträger  : %1"),
            QStringLiteral("Absturzabbild-Datenträger  : %1"),
            QStringLiteral("Clusterdatenträger  : %1"),
            QStringLiteral("Ja"),
            QStringLiteral("Nein"),
            QStringLiteral("DiskPart wird beendet...")};
}

Texts textsFor(const QString &language)
{
    return language.startsWith(QLatin1String("de"), Qt::CaseInsensitive) ? germanTexts() : englishTexts();
}

enum ExitCode { kOk = 0, kBadArguments = 2, kScriptUnreadable = 3, kNoObject = 5 };

class DiskPart
{
public:
    explicit DiskPart(sim::Console &console)
        : m_console(console)
        , m_texts(textsFor(host::Machine::profile().value(QStringLiteral("language")).toString()))
    {
    }

    void header()
    {
        const QString computer = host::Machine::profile().value(QStringLiteral("computerName")).toString(QStringLiteral("DESKTOP-ORVANE"));
        m_console.line();
        m_console.line(m_texts.version);
        m_console.line();
        m_console.line(m_texts.copyright);
        m_console.line(m_texts.onComputer.arg(computer));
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
            m_console.line(m_texts.leaving);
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
            m_console.line(m_texts.invalidDisk);
            m_console.line();
            m_console.line(m_texts.noDiskSelected);
            m_console.line();
            m_selected = -1;
            return kNoObject;
        }
        m_selected = number;
        m_console.line(m_texts.nowSelected.arg(number));
        m_console.line();
        return -1;
    }

    int diskAttributes(const QStringList &rest)
    {
        const bool show = rest.isEmpty();
        const bool change = rest.size() == 2 && (rest.at(0) == QLatin1String("set") || rest.at(0) == QLatin1String("clear"))
                         && rest.at(1) == QLatin1String("readonly");
        if (!show && !change) {
            m_console.line(m_texts.invalidArguments);
            m_console.line(m_texts.moreHelp);
            m_console.line();
            return kBadArguments;
        }
        if (m_selected < 0) {
            m_console.line(m_texts.noDiskSelected);
            m_console.line(m_texts.selectFirst);
            m_console.line();
            return kNoObject;
        }
        if (show) {
            showAttributes();
            return -1;
        }
        const bool set = rest.at(0) == QLatin1String("set");
        // Volumes that wait for a remount keep what they were mounted with.
        if (!sim::keepMountedWritability() || !sim::setDiskReadOnly(m_selected, set)) {
            m_console.line(set ? m_texts.failedToSet : m_texts.failedToClear);
            m_console.line();
            return kNoObject;
        }
        m_console.line(set ? m_texts.setDone : m_texts.clearedDone);
        m_console.line();
        return -1;
    }

    void showAttributes()
    {
        const QJsonObject profile = host::Machine::profile();
        const QJsonObject disk = host::Machine::diskEntry(profile, m_selected);
        const bool readOnly = disk.value(QStringLiteral("readOnly")).toBool();
        const bool systemDisk = sim::drivesOnDisk(profile, m_selected).contains(sim::systemDrive());
        const auto yesNo = [this](bool value) { return value ? m_texts.yes : m_texts.no; };
        // The current state also shows a closed lock switch or a system policy;
        // "Read-only" is the attribute alone.
        m_console.line(m_texts.currentState.arg(yesNo(host::Machine::diskRefusesWrites(disk))));
        m_console.line(m_texts.readOnly.arg(yesNo(readOnly)));
        m_console.line(m_texts.bootDisk.arg(yesNo(systemDisk)));
        m_console.line(m_texts.pagefileDisk.arg(yesNo(systemDisk)));
        m_console.line(m_texts.hibernationDisk.arg(yesNo(false)));
        m_console.line(m_texts.crashdumpDisk.arg(yesNo(systemDisk)));
        m_console.line(m_texts.clusteredDisk.arg(yesNo(false)));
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
    const Texts m_texts;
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
