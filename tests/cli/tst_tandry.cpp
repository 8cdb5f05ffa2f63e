#include "drives/get_driver_info.h"
#include "machine/machine.h"
#include "platform/operation_lock.h"
#include "support/event_log.h"
#include "support/machine_fixture.h"
#include "tools/drive_items.h"
#include "tools/file_fixing_job.h"
#include "tools/update_switch_job.h"
#include "tools/write_protection_job.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QJsonObject json; // the one object of a --json run
};

Run runTandry(const QStringList &arguments)
{
    Run run;
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tandry"), arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    if (arguments.contains(QStringLiteral("--json")))
        run.json = QJsonDocument::fromJson(run.out).object();
    return run;
}

// The state a row starts from, on a fresh demo machine whose update service
// settles quickly (the settle wait itself is the update page's suite's).
void prepare(MachineFixture &machine, const QString &setup)
{
    QJsonObject profile = machine.profile();
    QJsonObject services = profile.value(QStringLiteral("services")).toObject();
    QJsonObject update = services.value(QStringLiteral("wuauserv")).toObject();
    update.insert(QStringLiteral("pendingMs"), 200);
    services.insert(QStringLiteral("wuauserv"), update);
    profile.insert(QStringLiteral("services"), services);
    QJsonObject faults;
    if (setup == QLatin1String("not administrator"))
        profile.insert(QStringLiteral("administrator"), false);
    else if (setup == QLatin1String("ignored stop"))
        faults.insert(QStringLiteral("servicesIgnoreStop"), QJsonArray{QStringLiteral("wuauserv")});
    else if (setup == QLatin1String("disk check crashes"))
        faults.insert(QStringLiteral("chkdsk"), QStringLiteral("crash"));
    profile.insert(QStringLiteral("faults"), faults);
    machine.setProfile(profile);
    if (setup == QLatin1String("protected") || setup == QLatin1String("lock switch"))
        machine.setDiskEntry(2, QStringLiteral("readOnly"), true);
    if (setup == QLatin1String("lock switch"))
        machine.setDiskEntry(2, QStringLiteral("writeProtectSwitch"), true);
    if (setup == QLatin1String("updates off"))
        QCOMPARE(runTandry({QStringLiteral("updates"), QStringLiteral("off")}).exitCode, 0);
}

// The machine's command log as "command line -> exit code", in order.
QStringList loggedRuns(const MachineFixture &machine)
{
    QStringList runs;
    QFile file(machine.path(QStringLiteral("command-log.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return runs;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        if (entry.isEmpty())
            continue;
        // The log keeps Windows' code (sc's 1062); a Linux process ends
        // with its low byte.
        runs.append(entry.value(QStringLiteral("commandLine")).toString() + QStringLiteral(" -> ")
                    + QString::number(entry.value(QStringLiteral("exitCode")).toInt(-1) & 0xff));
    }
    return runs;
}

QString eventText(const QJsonObject &event)
{
    return QStringList{event.value(QStringLiteral("Window")).toString(), event.value(QStringLiteral("Activity")).toString(),
                       event.value(QStringLiteral("Attribute")).toString()}
        .join(QLatin1Char('|'));
}

QStringList eventTexts(const EventLog &log)
{
    QStringList texts;
    for (const QJsonObject &event : log.events())
        texts.append(eventText(event));
    return texts;
}

const QString kWp = QStringLiteral("WriteProtection|");
const QString kUp = QStringLiteral("SystemUpdateManagerment|");
const QString kFix = QStringLiteral("FileFixing|");

QString fixResult(bool succeeded, bool check, bool unhide)
{
    file_fixing::Options options;
    options.checkFix = check;
    options.showHidden = unhide;
    return kFix + QStringLiteral("Result_Execute|") + QString::fromLatin1(file_fixing::resultAttribute(succeeded, options));
}

} // namespace

class TandryTest : public QObject
{
    Q_OBJECT

private slots:
    // Every command and outcome: the exit code, the --json object (its
    // result, a state it read, the first command it ran) and the events.
    void commandOutcomes_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("afterKey");   // a member of "after" ...
        QTest::addColumn<QString>("afterValue"); // ... and its value as text
        QTest::addColumn<QString>("firstCommand");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("alreadyThere");

        const QStringList none;
        const QString wpOnSuccess = kWp + QStringLiteral("Result_Enable|{\"Enableresult\": \"Success\"}");
        const QString wpOffSuccess = kWp + QStringLiteral("Result_Disable|{\"Disableresult\": \"Success\"}");
        const QString upOffSuccess = kUp + QStringLiteral("Result_Disable|{\"Disableresult\": \"Success\"}");
        const QString diskpart = QStringLiteral("diskpart.exe /s change_attrib.txt");
        const QString scOff = QStringLiteral("sc config wuauserv start= disabled");

        QTest::newRow("list-drives") << "" << QStringList{"list-drives"} << 0 << "reached" << "" << "" << "" << none << false;

        QTest::newRow("updates status") << "" << QStringList{"updates", "status"} << 0 << "reached" << "serviceState"
                                        << "running" << "" << none << false;
        QTest::newRow("updates status, off") << "updates off" << QStringList{"updates", "status"} << 0 << "reached"
                                             << "updatesOff" << "true" << "" << none << false;
        QTest::newRow("updates off: reached") << "" << QStringList{"updates", "off"} << 0 << "reached" << "serviceState"
                                              << "stopped" << scOff
                                              << QStringList{kUp + "Click_Disable|", upOffSuccess} << false;
        QTest::newRow("updates off: already there") << "updates off" << QStringList{"updates", "off"} << 0 << "reached"
                                                    << "noAutoUpdate" << "1" << scOff
                                                    << QStringList{kUp + "Click_Disable|", upOffSuccess} << true;
        QTest::newRow("updates on: reached") << "updates off" << QStringList{"updates", "on"} << 0 << "reached"
                                             << "serviceState" << "running" << "sc config wuauserv start= auto"
                                             << QStringList{kUp + "Click_Enable|",
                                                            kUp + "Result_Enable|{\"Enableresult\": \"Success\"}"}
                                             << false;
        QTest::newRow("updates off: ignored stop") << "ignored stop" << QStringList{"updates", "off"} << 2 << "not-reached"
                                                   << "serviceState" << "stop-pending" << scOff
                                                   << QStringList{kUp + "Click_Disable|",
                                                                  kUp + "Result_Disable|{\"Disableresult\": \"Null\"}"}
                                                   << false;
        QTest::newRow("updates off: not administrator") << "not administrator" << QStringList{"updates", "off"} << 4
                                                        << "refused" << "" << "" << "" << none << false;
        QTest::newRow("updates off: busy") << "busy" << QStringList{"updates", "off"} << 5 << "refused" << "" << ""
                                           << "" << QStringList{kUp + "Click_Disable|"} << false;

        QTest::newRow("wp status") << "protected" << QStringList{"write-protection", "status", "E:"} << 0 << "reached"
                                   << "writable" << "false" << "" << none << false;
        QTest::newRow("wp set: reached") << "" << QStringList{"write-protection", "set", "E:"} << 0 << "reached"
                                         << "readOnlyAttribute" << "set" << diskpart
                                         << QStringList{kWp + "Click_Enable|", wpOnSuccess} << false;
        QTest::newRow("wp set: already there") << "protected" << QStringList{"write-protection", "set", "e:"} << 0
                                               << "reached" << "writable" << "false" << diskpart
                                               << QStringList{kWp + "Click_Enable|", wpOnSuccess} << true;
        QTest::newRow("wp clear: reached") << "protected" << QStringList{"write-protection", "clear", "E:"} << 0
                                           << "reached" << "writable" << "true" << diskpart
                                           << QStringList{kWp + "Click_Disable|", wpOffSuccess} << false;
        QTest::newRow("wp clear: already there") << "" << QStringList{"write-protection", "clear", "F:"} << 0
                                                 << "reached" << "writable" << "true" << diskpart
                                                 << QStringList{kWp + "Click_Disable|", wpOffSuccess} << true;
        QTest::newRow("wp clear: lock switch") << "lock switch" << QStringList{"write-protection", "clear", "E:"} << 2
                                               << "not-reached" << "cause" << "lock-switch" << diskpart
                                               << QStringList{kWp + "Click_Disable|",
                                                              kWp + "Result_Disable|{\"Disableresult\": \"Null\"}"}
                                               << false;
        QTest::newRow("wp: drive not found") << "" << QStringList{"write-protection", "clear", "X:"} << 3 << "not-found"
                                             << "" << "" << "" << none << false;
        QTest::newRow("wp: local disk") << "" << QStringList{"write-protection", "clear", "D:"} << 3 << "refused" << ""
                                        << "" << "" << none << false;
        QTest::newRow("wp status: local disk") << "" << QStringList{"write-protection", "status", "C:"} << 3 << "refused"
                                               << "" << "" << "" << none << false;
        QTest::newRow("wp: not administrator") << "not administrator" << QStringList{"write-protection", "set", "E:"}
                                               << 4 << "refused" << "" << "" << "" << none << false;
        QTest::newRow("wp: busy") << "busy" << QStringList{"write-protection", "set", "E:"} << 5 << "refused" << ""
                                  << "" << "" << QStringList{kWp + "Click_Enable|"} << false;

        const QString chkdsk = QStringLiteral("chkdsk.exe E: /f /r /x");
        QTest::newRow("fix: reached") << "" << QStringList{"fix", "E:"} << 0 << "reached" << "diskCheck" << "done"
                                      << chkdsk << QStringList{kFix + "Click_Execute|", fixResult(true, true, true)}
                                      << false;
        QTest::newRow("fix: local disk, no check") << "" << QStringList{"fix", "D:", "--no-check"} << 0 << "reached"
                                                   << "showFiles" << "done" << "attrib.exe -h -r -s /s /d D:\\*.*"
                                                   << QStringList{kFix + "Click_Execute|", fixResult(true, false, true)}
                                                   << false;
        QTest::newRow("fix: no unhide") << "" << QStringList{"fix", "F:", "--no-unhide"} << 0 << "reached"
                                        << "showFiles" << "not-chosen" << "chkdsk.exe F: /f /r /x"
                                        << QStringList{kFix + "Click_Execute|", fixResult(true, true, false)} << false;
        QTest::newRow("fix: disk check crashes") << "disk check crashes" << QStringList{"fix", "E:"} << 2
                                                 << "not-reached" << "diskCheck" << "crashed" << chkdsk
                                                 << QStringList{kFix + "Click_Execute|", fixResult(false, true, true)}
                                                 << false;
        QTest::newRow("fix: system drive") << "" << QStringList{"fix", "C:"} << 3 << "refused" << "" << "" << ""
                                           << none << false;
        QTest::newRow("fix: drive not found") << "" << QStringList{"fix", "Q:"} << 3 << "not-found" << "" << "" << ""
                                              << none << false;
        QTest::newRow("fix: not administrator") << "not administrator" << QStringList{"fix", "E:"} << 4 << "refused"
                                                << "" << "" << "" << none << false;
        QTest::newRow("fix: busy") << "busy" << QStringList{"fix", "E:"} << 5 << "refused" << "" << "" << ""
                                   << QStringList{kFix + "Click_Execute|"} << false;
    }

    void commandOutcomes()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, result);
        QFETCH(QString, afterKey);
        QFETCH(QString, afterValue);
        QFETCH(QString, firstCommand);
        QFETCH(QStringList, events);
        QFETCH(bool, alreadyThere);

        MachineFixture machine;
        QVERIFY(machine.isValid());
        prepare(machine, setup);
        std::unique_ptr<platform::OperationLock> windowsLock;
        if (setup == QLatin1String("busy")) {
            windowsLock.reset(new platform::OperationLock);
            QCOMPARE(windowsLock->state(), platform::OperationLock::State::Held);
        }
        const QStringList logBefore = loggedRuns(machine);
        EventLog log;

        const Run run = runTandry(arguments + QStringList{QStringLiteral("--json")});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.json.value(QStringLiteral("result")).toString(), result);
        QCOMPARE(run.json.value(QStringLiteral("exitCode")).toInt(-1), exitCode);
        QVERIFY(!run.json.value(QStringLiteral("message")).toString().isEmpty());
        if (!afterKey.isEmpty()) {
            const QJsonValue value = run.json.value(QStringLiteral("after")).toObject().value(afterKey);
            const QString text = value.isBool() ? QString::fromLatin1(value.toBool() ? "true" : "false")
                               : value.isDouble() ? QString::number(value.toInt())
                                                  : value.toString();
            QCOMPARE(text, afterValue);
        }
        // The commands in the report are the ones the machine saw, with the
        // exit codes it logged; reads of the state are all that runs besides.
        const QJsonArray commands = run.json.value(QStringLiteral("commands")).toArray();
        const QStringList ran = loggedRuns(machine).mid(logBefore.size());
        QStringList changing;
        for (const QString &line : ran) {
            if (!line.startsWith(QLatin1String("sc query ")) && !line.startsWith(QLatin1String("sc qc ")))
                changing.append(line);
        }
        if (firstCommand.isEmpty()) {
            QVERIFY(commands.isEmpty());
            QCOMPARE(changing, QStringList());
        } else {
            QVERIFY(!commands.isEmpty());
            QCOMPARE(commands.first().toObject().value(QStringLiteral("command")).toString(), firstCommand);
            for (const QJsonValue &value : commands) {
                const QJsonObject command = value.toObject();
                // A command ended by the runner has no exit code in the report.
                if (command.value(QStringLiteral("exitCode")).isNull())
                    continue;
                const QString logged = command.value(QStringLiteral("command")).toString().remove(QLatin1Char('"'))
                                     + QStringLiteral(" -> ") + QString::number(command.value(QStringLiteral("exitCode")).toInt());
                QVERIFY2(ran.contains(logged), qPrintable(logged));
            }
        }
        if (!firstCommand.isEmpty() || result == QLatin1String("reached"))
            QVERIFY(run.json.contains(QStringLiteral("after")));
        if (run.json.contains(QStringLiteral("alreadyThere")) || alreadyThere)
            QCOMPARE(run.json.value(QStringLiteral("alreadyThere")).toBool(), alreadyThere);
        QCOMPARE(eventTexts(log), events);
    }

    // For people: one line per step, the outcome in words last, the same
    // exit code.
    void linesForPeople_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("lastLine");
        QTest::addColumn<QString>("aStep");

        QTest::newRow("updates off") << "" << QStringList{"updates", "off"} << 0
                                     << "Automatic updates are off. Update Medic stops at the next restart."
                                     << "Ran sc stop wuauserv: exit code 0.";
        QTest::newRow("wp clear, lock switch")
            << "lock switch" << QStringList{"write-protection", "clear", "E:"} << 2
            << "Not reached: E: is still write-protected; its lock switch or the drive itself refuses writing: slide "
               "the switch and re-insert the drive."
            << "Ran diskpart.exe /s change_attrib.txt: exit code 0.";
        QTest::newRow("fix, busy") << "busy" << QStringList{"fix", "E:"} << 5
                                   << "Another operation is running on this PC, so nothing was done. Please try again "
                                      "when it has finished."
                                   << "Fixing E: (disk 2): checking its file system, then showing hidden files...";
        QTest::newRow("list-drives") << "" << QStringList{"list-drives"} << 0 << "4 drives."
                                     << "C: \"Windows\" local disk, disk 0, system drive: listed by no page";
    }

    void linesForPeople()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, lastLine);
        QFETCH(QString, aStep);

        MachineFixture machine;
        prepare(machine, setup);
        std::unique_ptr<platform::OperationLock> windowsLock;
        if (setup == QLatin1String("busy"))
            windowsLock.reset(new platform::OperationLock);
        const Run run = runTandry(arguments);
        QCOMPARE(run.exitCode, exitCode);
        const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.last(), lastLine);
        QVERIFY2(lines.contains(aStep), run.out.constData());
        // No trace lines of the scan: stderr stays for real warnings.
        QVERIFY2(!run.err.contains("C:\\"), run.err.constData());
    }

    void badUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("unknown command") << QStringList{"format", "E:"};
        QTest::newRow("updates alone") << QStringList{"updates"};
        QTest::newRow("updates sideways") << QStringList{"updates", "sideways", "--json"};
        QTest::newRow("write-protection without drive") << QStringList{"write-protection", "set"};
        QTest::newRow("write-protection unknown action") << QStringList{"write-protection", "toggle", "E:"};
        QTest::newRow("write-protection not a letter") << QStringList{"write-protection", "set", "E:\\Users"};
        QTest::newRow("write-protection extra word") << QStringList{"write-protection", "set", "E:", "F:"};
        QTest::newRow("fix without drive") << QStringList{"fix"};
        QTest::newRow("fix unknown switch") << QStringList{"fix", "E:", "--no-chek"};
        QTest::newRow("fix with nothing to do") << QStringList{"fix", "E:", "--no-check", "--no-unhide"};
        QTest::newRow("list-drives with a word") << QStringList{"list-drives", "E:"};
        QTest::newRow("help with more") << QStringList{"--help", "fix"};
    }

    // Wrong usage runs nothing and sends nothing: exit code 1, the problem
    // on stderr.
    void badUsage()
    {
        QFETCH(QStringList, arguments);
        MachineFixture machine;
        prepare(machine, QString());
        const QStringList logBefore = machine.loggedCommands();
        EventLog log;
        const Run run = runTandry(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.err.isEmpty() || run.out.contains("Exit codes"));
        QCOMPARE(machine.loggedCommands(), logBefore);
        QCOMPARE(eventTexts(log), QStringList());
    }

    void helpAndVersion()
    {
        const Run help = runTandry({QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        for (const char *line : {"  0  the wanted state was reached or was already there", "  1  wrong usage",
                                 "  2  not reached", "  4  not an administrator",
                                 "  5  another operation is running on this PC", "  list-drives [--json]"})
            QVERIFY2(help.out.contains(line), line);
        const Run version = runTandry({QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.out.startsWith("tandry (Orvane Tandry) "));
    }

    // The console program sends what the page's press sends: the same job
    // entry run in process (as the page's worker runs it) on a twin machine.
    void eventsMatchThePage_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("updates off") << "" << QStringList{"updates", "off"};
        QTest::newRow("updates on") << "updates off" << QStringList{"updates", "on"};
        QTest::newRow("wp set") << "" << QStringList{"write-protection", "set", "E:"};
        QTest::newRow("wp clear, lock switch") << "lock switch" << QStringList{"write-protection", "clear", "E:"};
        QTest::newRow("fix") << "" << QStringList{"fix", "F:"};
        QTest::newRow("fix, no check") << "" << QStringList{"fix", "D:", "--no-check"};
        QTest::newRow("fix, disk check crashes") << "disk check crashes" << QStringList{"fix", "E:"};
        QTest::newRow("wp set, busy") << "busy" << QStringList{"write-protection", "set", "E:"};
    }

    void eventsMatchThePage()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, arguments);

        QStringList fromPage;
        {
            MachineFixture machine;
            prepare(machine, setup);
            std::unique_ptr<platform::OperationLock> windowsLock;
            if (setup == QLatin1String("busy"))
                windowsLock.reset(new platform::OperationLock);
            CGetDriverInfo::GetInstance()->GetDriverList(true);
            EventLog log;
            if (arguments.first() == QLatin1String("updates")) {
                update_switch::run(arguments.at(1) == QLatin1String("on") ? update_switch::Direction::SwitchOn
                                                                          : update_switch::Direction::SwitchOff);
            } else {
                const DriveRecord record = drive_items::findByLetter(CGetDriverInfo::GetInstance()->GetDriverList(false),
                                                                     arguments.at(2 - (arguments.first() == QLatin1String("fix"))));
                QVERIFY(drive_items::isFound(record));
                if (arguments.first() == QLatin1String("fix")) {
                    file_fixing::Options options;
                    options.checkFix = !arguments.contains(QStringLiteral("--no-check"));
                    options.showHidden = true;
                    file_fixing::run(drive_items::itemText(record), options);
                } else {
                    write_protection::run(drive_items::itemText(record), arguments.at(1) == QLatin1String("clear")
                                                                             ? write_protection::Direction::Clear
                                                                             : write_protection::Direction::Set);
                }
            }
            fromPage = eventTexts(log);
        }
        QStringList fromConsole;
        {
            MachineFixture machine;
            prepare(machine, setup);
            std::unique_ptr<platform::OperationLock> windowsLock;
            if (setup == QLatin1String("busy"))
                windowsLock.reset(new platform::OperationLock);
            EventLog log;
            runTandry(arguments);
            fromConsole = eventTexts(log);
        }
        QVERIFY(!fromPage.isEmpty());
        QCOMPARE(fromConsole, fromPage);
    }

    // The lock is the window's as much as the console's: a page's job finds
    // it held by another process and runs nothing.
    void pageJobFindsTheLockBusy()
    {
        MachineFixture machine;
        QProcess holder;
        // A console program that holds the lock while it works: the ignored
        // stop keeps it waiting for the service.
        prepare(machine, QStringLiteral("ignored stop"));
        holder.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tandry"), {"updates", "off"});
        QVERIFY(holder.waitForStarted());
        // Its first command shows it holds the lock.
        QTRY_VERIFY_WITH_TIMEOUT(machine.loggedCommands().contains(QStringLiteral("sc stop wuauserv")), 20000);
        const write_protection::Outcome outcome =
            write_protection::runFor(drive_items::findByLetter(CGetDriverInfo::GetInstance()->GetDriverList(true),
                                                               QStringLiteral("E:")),
                                     write_protection::Direction::Set,
                                     [](const DriveRecord &) { return true; });
        QCOMPARE(int(outcome.result), int(write_protection::Result::Busy));
        QVERIFY(outcome.commands.isEmpty());
        QVERIFY(!machine.loggedCommands().contains(QStringLiteral("diskpart.exe /s change_attrib.txt")));
        QVERIFY(holder.waitForFinished(120000));
        QCOMPARE(holder.exitCode(), 2);
        // Released with its end.
        platform::OperationLock after;
        QCOMPARE(after.state(), platform::OperationLock::State::Held);
    }
};

QTEST_GUILESS_MAIN(TandryTest)
#include "tst_tandry.moc"
