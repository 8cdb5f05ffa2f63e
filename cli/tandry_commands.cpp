#include "cli/tandry_commands.h"

#include "cli/console_report.h"
#include "drives/drive_scan.h"
#include "platform/admin.h"
#include "platform/volume_control.h"
#include "tools/drive_items.h"
#include "tools/file_fixing_job.h"
#include "tools/update_status.h"
#include "tools/update_switch_job.h"
#include "tools/write_protection_job.h"

#include <QJsonArray>
#include <QTextStream>

namespace tandry {

namespace {

using Result = ConsoleReport::Result;

// The arguments of one command: its words and its switches, apart.
struct Arguments
{
    QStringList words;
    QStringList switches;
    bool json = false;

    explicit Arguments(const QStringList &all)
    {
        for (const QString &argument : all) {
            if (argument == QLatin1String("--json"))
                json = true;
            else if (argument.startsWith(QLatin1String("--")))
                switches.append(argument);
            else
                words.append(argument);
        }
    }
};

int usageError(QTextStream &err, const QString &problem)
{
    err << "tandry: " << problem << '\n' << "Try 'tandry --help'." << '\n';
    err.flush();
    return kUsage;
}

// "E:", "e:", "E" or "E:\" as "E:"; empty for anything else.
QString driveLetterOf(const QString &argument)
{
    QString letter = argument;
    if (letter.size() == 1)
        letter += QLatin1Char(':');
    else if (letter.size() == 3 && letter.endsWith(QLatin1Char('\\')))
        letter.chop(1);
    letter = letter.toUpper();
    return drive_items::isPlainDriveLetter(letter) ? letter : QString();
}

QString busName(const DriveRecord &record)
{
    return record.isLocalDisk ? QStringLiteral("local") : QStringLiteral("usb-or-sd");
}

QString attributeName(platform::DiskAttribute attribute)
{
    switch (attribute) {
    case platform::DiskAttribute::Writable:
        return QStringLiteral("clear");
    case platform::DiskAttribute::ReadOnly:
        return QStringLiteral("set");
    case platform::DiskAttribute::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

QString mediumName(platform::Medium medium)
{
    switch (medium) {
    case platform::Medium::Writable:
        return QStringLiteral("writable");
    case platform::Medium::WriteProtected:
        return QStringLiteral("write-protected");
    case platform::Medium::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

QString serviceStateName(int state)
{
    static const char *const names[] = {"no-answer",       "stopped",       "start-pending", "stop-pending",
                                        "running",         "continue-pending", "pause-pending", "paused"};
    return state >= 0 && state <= update_switch::Paused ? QString::fromLatin1(names[state]) : QStringLiteral("no-answer");
}

// Refusals every changing command shares, before anything is looked at.
bool refusedForNonAdministrator(ConsoleReport &report, int *code)
{
    if (platform::isUserAdministrator())
        return false;
    *code = report.finish(Result::Refused, kNotAdministrator,
                          QStringLiteral("Refused: this needs administrator rights. Run it from an elevated prompt."));
    return true;
}

int busy(ConsoleReport &report)
{
    return report.finish(Result::Refused, kBusy,
                         QStringLiteral("Another operation is running on this PC, so nothing was done. "
                                        "Please try again when it has finished."));
}

// ---- list-drives -----------------------------------------------------------

int listDrives(const Arguments &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.words.size() != 1 || !arguments.switches.isEmpty())
        return usageError(err, QStringLiteral("list-drives takes no argument but --json."));
    ConsoleReport report(out, arguments.json);
    QList<UsbDiskFacts> usbOrSdDisks;
    const QList<DriveRecord> drives = drive_scan::scanVolumes(&usbOrSdDisks);
    QJsonArray list;
    for (const DriveRecord &record : drives) {
        qint64 size = 0;
        for (const UsbDiskFacts &facts : usbOrSdDisks) {
            if (facts.diskNumber == record.diskNumber)
                size = facts.size;
        }
        const bool writeProtection = drive_items::offeredForWriteProtection(record);
        const bool fileFixing = drive_items::offeredForFileFixing(record);
        QJsonObject entry{{QStringLiteral("letter"), record.driveLetter},
                          {QStringLiteral("label"), record.volumeName},
                          {QStringLiteral("bus"), busName(record)},
                          // Known for USB drives and SD cards, as the scan reads it.
                          {QStringLiteral("size"), size > 0 ? QJsonValue(double(size)) : QJsonValue()},
                          {QStringLiteral("disk"), record.diskNumber},
                          {QStringLiteral("systemDrive"), record.isSystemDrive},
                          {QStringLiteral("writeProtection"), writeProtection},
                          {QStringLiteral("fileFixing"), fileFixing}};
        list.append(entry);
        QStringList pages;
        if (writeProtection)
            pages.append(QStringLiteral("Write Protection"));
        if (fileFixing)
            pages.append(QStringLiteral("File Fixing"));
        report.step(QStringLiteral("%1 \"%2\" %3, disk %4%5%6: %7")
                        .arg(record.driveLetter, record.volumeName,
                             record.isLocalDisk ? QStringLiteral("local disk") : QStringLiteral("USB drive or SD card"))
                        .arg(record.diskNumber)
                        .arg(size > 0 ? QStringLiteral(", %1 GB").arg(double(size) / (1024.0 * 1024 * 1024), 0, 'f', 2)
                                      : QString(),
                             record.isSystemDrive ? QStringLiteral(", system drive") : QString(),
                             pages.isEmpty() ? QStringLiteral("listed by no page")
                                             : QStringLiteral("listed by ") + pages.join(QStringLiteral(" and "))));
    }
    report.set(QStringLiteral("drives"), list);
    return report.finish(Result::Reached, kReached, QStringLiteral("%1 drives.").arg(drives.size()));
}

// ---- write-protection ------------------------------------------------------

QJsonObject protectionState(const DriveRecord &record)
{
    return QJsonObject{
        {QStringLiteral("drive"), record.driveLetter},
        {QStringLiteral("disk"), record.diskNumber},
        {QStringLiteral("writable"), write_protection::probeWritable(record.driveLetter)},
        {QStringLiteral("readOnlyAttribute"), attributeName(platform::diskReadOnlyAttribute(record.diskNumber))},
        {QStringLiteral("medium"), mediumName(platform::mediumWritability(record.diskNumber))}};
}

QString protectionWords(const QJsonObject &state)
{
    return QStringLiteral("%1 %2 (read-only attribute %3, medium %4).")
        .arg(state.value(QStringLiteral("drive")).toString(),
             state.value(QStringLiteral("writable")).toBool() ? QStringLiteral("takes writing")
                                                               : QStringLiteral("refuses writing"),
             state.value(QStringLiteral("readOnlyAttribute")).toString(),
             state.value(QStringLiteral("medium")).toString());
}

QString causeWords(write_protection::Cause cause)
{
    using write_protection::Cause;
    switch (cause) {
    case Cause::SystemPolicy:
        return QStringLiteral("the system policy StorageDevicePolicies WriteProtect makes USB drives read-only "
                              "(a change applies at the next plug-in)");
    case Cause::RemovableDiskPolicy:
        return QStringLiteral("a system policy makes removable disks read-only (Deny_Write of RemovableStorageDevices)");
    case Cause::BitLockerPolicy:
        return QStringLiteral("a BitLocker policy makes drives without BitLocker read-only (RDVDenyWriteAccess of FVE)");
    case Cause::LockSwitch:
        return QStringLiteral("its lock switch or the drive itself refuses writing: slide the switch and re-insert the drive");
    case Cause::Unknown:
    case Cause::None:
        break;
    }
    return QStringLiteral("the drive still refuses writing: re-insert it and try again");
}

QString causeName(write_protection::Cause cause)
{
    using write_protection::Cause;
    switch (cause) {
    case Cause::None:
        return QString();
    case Cause::SystemPolicy:
        return QStringLiteral("system-policy");
    case Cause::LockSwitch:
        return QStringLiteral("lock-switch");
    case Cause::Unknown:
        return QStringLiteral("unknown");
    case Cause::RemovableDiskPolicy:
        return QStringLiteral("removable-disk-policy");
    case Cause::BitLockerPolicy:
        return QStringLiteral("bitlocker-policy");
    }
    return QString();
}

// The drive of a command's argument, as the page would offer it; false
// (with the report finished) when there is none.
bool driveFor(const QString &argument, bool (*offered)(const DriveRecord &), const QString &refusal,
              ConsoleReport &report, DriveRecord *record, int *code)
{
    // A scan of its own: the window's start-up scan reports the USB disks
    // to the statistics, a command sends only what the page's press sends.
    const QString letter = driveLetterOf(argument);
    *record = drive_items::findByLetter(drive_scan::scanVolumes(nullptr), letter);
    if (!drive_items::isFound(*record)) {
        *code = report.finish(Result::NotFound, kNoDrive, QStringLiteral("Drive %1 was not found.").arg(argument));
        return false;
    }
    if (!offered(*record)) {
        *code = report.finish(Result::Refused, kNoDrive, refusal.arg(record->driveLetter));
        return false;
    }
    return true;
}

int writeProtection(const Arguments &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.words.size() != 3 || !arguments.switches.isEmpty())
        return usageError(err, QStringLiteral("write-protection takes set, clear or status, and a drive (E:)."));
    const QString action = arguments.words.at(1);
    if (action != QLatin1String("set") && action != QLatin1String("clear") && action != QLatin1String("status"))
        return usageError(err, QStringLiteral("write-protection takes set, clear or status, not \"%1\".").arg(action));
    if (driveLetterOf(arguments.words.at(2)).isEmpty())
        return usageError(err, QStringLiteral("\"%1\" is not a drive letter (E:).").arg(arguments.words.at(2)));

    ConsoleReport report(out, arguments.json);
    int code = kUsage;
    const bool changing = action != QLatin1String("status");
    if (changing && refusedForNonAdministrator(report, &code))
        return code;
    DriveRecord record;
    if (!driveFor(arguments.words.at(2), drive_items::offeredForWriteProtection,
                  QStringLiteral("%1 is a local disk: Write Protection works on USB drives and SD cards only."), report,
                  &record, &code))
        return code;

    const QJsonObject before = protectionState(record);
    report.step(protectionWords(before));
    if (!changing) {
        report.setAfter(before);
        return report.finish(Result::Reached, kReached,
                             before.value(QStringLiteral("writable")).toBool()
                                 ? QStringLiteral("%1 is not write-protected.").arg(record.driveLetter)
                                 : QStringLiteral("%1 is write-protected.").arg(record.driveLetter));
    }

    const auto direction = action == QLatin1String("clear") ? write_protection::Direction::Clear
                                                             : write_protection::Direction::Set;
    const bool clearing = direction == write_protection::Direction::Clear;
    const bool alreadyThere = before.value(QStringLiteral("writable")).toBool() == clearing;
    report.setBefore(before);
    report.set(QStringLiteral("alreadyThere"), alreadyThere);
    report.step(clearing ? QStringLiteral("Clearing the write protection of %1 (disk %2)...").arg(record.driveLetter).arg(record.diskNumber)
                         : QStringLiteral("Setting the write protection of %1 (disk %2)...").arg(record.driveLetter).arg(record.diskNumber));
    const write_protection::Outcome outcome = write_protection::run(record, direction);
    report.addCommands(outcome.commands);

    using write_protection::Result;
    if (outcome.result == Result::Busy)
        return busy(report);
    if (outcome.result == Result::DriveChanged || outcome.result == Result::Skipped)
        return report.finish(ConsoleReport::Result::NotFound, kNoDrive,
                             QStringLiteral("%1 is no longer on the USB drive or SD card it was on; nothing was done.")
                                 .arg(record.driveLetter));

    QJsonObject after{{QStringLiteral("drive"), record.driveLetter},
                      {QStringLiteral("disk"), record.diskNumber},
                      {QStringLiteral("writable"), outcome.writableAfter},
                      {QStringLiteral("readOnlyAttribute"), attributeName(outcome.attributeAfter)},
                      {QStringLiteral("remounted"), outcome.remounted},
                      {QStringLiteral("volumeInUse"), outcome.volumeInUse}};
    if (outcome.cause != write_protection::Cause::None)
        after.insert(QStringLiteral("cause"), causeName(outcome.cause));
    report.setAfter(after);
    if (outcome.remounted)
        report.step(QStringLiteral("Dismounted %1, so the system mounts it afresh.").arg(record.driveLetter));

    if (outcome.result == Result::Reached) {
        QString words = clearing ? QStringLiteral("%1 takes writing: write protection is off.")
                                 : QStringLiteral("%1 refuses writing: write protection is on.");
        if (alreadyThere)
            words += QStringLiteral(" It already was.");
        return report.finish(ConsoleReport::Result::Reached, kReached, words.arg(record.driveLetter));
    }
    QString why;
    if (outcome.script != platform::NewFile::Written)
        why = QStringLiteral("the disk script change_attrib.txt could not be written beside the program, so nothing was run");
    else if (outcome.volumeInUse)
        why = QStringLiteral("files on the drive are still in use: close what uses it, or remove and re-insert it");
    else if (!clearing)
        why = QStringLiteral("the drive still takes writing: re-insert it and try again");
    else
        why = causeWords(outcome.cause);
    return report.finish(ConsoleReport::Result::NotReached, kNotReached,
                         (clearing ? QStringLiteral("Not reached: %1 is still write-protected; %2.")
                                   : QStringLiteral("Not reached: %1 is not write-protected; %2."))
                             .arg(record.driveLetter, why));
}

// ---- fix -------------------------------------------------------------------

QString stepName(file_fixing::Step step)
{
    using file_fixing::Step;
    switch (step) {
    case Step::NotChosen:
        return QStringLiteral("not-chosen");
    case Step::Done:
        return QStringLiteral("done");
    case Step::NotStarted:
        return QStringLiteral("not-started");
    case Step::Crashed:
        return QStringLiteral("crashed");
    case Step::CutOff:
        return QStringLiteral("cut-off");
    case Step::OutputTooLarge:
        return QStringLiteral("output-too-large");
    case Step::CouldNotCheck:
        return QStringLiteral("could-not-check");
    case Step::NoReport:
        return QStringLiteral("no-report");
    case Step::Refused:
        return QStringLiteral("refused");
    }
    return QString();
}

int fix(const Arguments &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.words.size() != 2)
        return usageError(err, QStringLiteral("fix takes one drive (E:)."));
    file_fixing::Options options;
    options.checkFix = true;
    options.showHidden = true;
    for (const QString &option : arguments.switches) {
        if (option == QLatin1String("--no-check"))
            options.checkFix = false;
        else if (option == QLatin1String("--no-unhide"))
            options.showHidden = false;
        else
            return usageError(err, QStringLiteral("fix does not know %1.").arg(option));
    }
    if (!options.checkFix && !options.showHidden)
        return usageError(err, QStringLiteral("--no-check and --no-unhide together leave nothing to do."));
    if (driveLetterOf(arguments.words.at(1)).isEmpty())
        return usageError(err, QStringLiteral("\"%1\" is not a drive letter (E:).").arg(arguments.words.at(1)));

    ConsoleReport report(out, arguments.json);
    int code = kUsage;
    if (refusedForNonAdministrator(report, &code))
        return code;
    DriveRecord record;
    if (!driveFor(arguments.words.at(1), drive_items::offeredForFileFixing,
                  QStringLiteral("%1 is the system drive: File Fixing does not work on it."), report, &record, &code))
        return code;

    report.setBefore(QJsonObject{{QStringLiteral("drive"), record.driveLetter},
                                 {QStringLiteral("disk"), record.diskNumber},
                                 {QStringLiteral("bus"), busName(record)}});
    report.step(QStringLiteral("Fixing %1 (disk %2)%3%4...")
                    .arg(record.driveLetter)
                    .arg(record.diskNumber)
                    .arg(options.checkFix ? QStringLiteral(": checking its file system") : QString(),
                         options.showHidden ? (options.checkFix ? QStringLiteral(", then showing hidden files")
                                                                : QStringLiteral(": showing hidden files"))
                                            : QString()));
    const file_fixing::Outcome outcome = file_fixing::run(record, options);
    report.addCommands(outcome.commands);

    using file_fixing::Result;
    if (outcome.result == Result::Busy)
        return busy(report);
    if (outcome.result == Result::DriveNotFound || outcome.result == Result::DriveChanged
        || outcome.result == Result::Skipped)
        return report.finish(ConsoleReport::Result::NotFound, kNoDrive,
                             QStringLiteral("%1 is no longer on the disk it was on; nothing was done.")
                                 .arg(record.driveLetter));

    QJsonObject after{{QStringLiteral("drive"), record.driveLetter},
                      {QStringLiteral("diskCheck"), stepName(outcome.diskCheck)},
                      {QStringLiteral("showFiles"), stepName(outcome.showFiles)},
                      {QStringLiteral("marksRestored"), QJsonArray::fromStringList(outcome.marksRestored)},
                      {QStringLiteral("marksNotRestored"), QJsonArray::fromStringList(outcome.marksNotRestored)},
                      {QStringLiteral("refusedLines"), QJsonArray::fromStringList(outcome.refusedLines)}};
    if (outcome.diskCheckExitCode >= 0 && outcome.diskCheck != file_fixing::Step::NotChosen)
        after.insert(QStringLiteral("diskCheckExitCode"), outcome.diskCheckExitCode);
    report.setAfter(after);
    if (!outcome.marksRestored.isEmpty())
        report.step(QStringLiteral("Hid again what Windows keeps hidden: %1.").arg(outcome.marksRestored.join(QStringLiteral(", "))));

    if (outcome.result == Result::Succeeded)
        return report.finish(ConsoleReport::Result::Reached, kReached, QStringLiteral("%1 is fixed.").arg(record.driveLetter));
    QStringList notDone;
    if (outcome.diskCheck != file_fixing::Step::NotChosen && outcome.diskCheck != file_fixing::Step::Done)
        notDone.append(QStringLiteral("the disk check (%1)").arg(stepName(outcome.diskCheck)));
    if (outcome.showFiles != file_fixing::Step::NotChosen && outcome.showFiles != file_fixing::Step::Done)
        notDone.append(QStringLiteral("showing hidden files (%1)").arg(stepName(outcome.showFiles)));
    QString words = QStringLiteral("Not reached on %1: %2.").arg(record.driveLetter, notDone.join(QStringLiteral(", ")));
    words += outcome.localDisk ? QStringLiteral(" Close the programs that use the drive and try again.")
                               : QStringLiteral(" Try clearing its write protection first.");
    return report.finish(ConsoleReport::Result::NotReached, kNotReached, words);
}

// ---- updates ---------------------------------------------------------------

QString medicName(update_switch::Outcome::Medic medic)
{
    using Medic = update_switch::Outcome::Medic;
    switch (medic) {
    case Medic::NotJudged:
        return QString();
    case Medic::Absent:
        return QStringLiteral("absent");
    case Medic::Stopped:
        return QStringLiteral("stopped");
    case Medic::StopsAtRestart:
        return QStringLiteral("stops-at-restart");
    case Medic::MaySwitchBack:
        return QStringLiteral("may-switch-back");
    }
    return QString();
}

QString partWords(update_switch::Outcome::Part part, bool switchingOn)
{
    using Part = update_switch::Outcome::Part;
    switch (part) {
    case Part::Service:
        return switchingOn ? QStringLiteral("starting the service") : QStringLiteral("stopping the service");
    case Part::StartType:
        return QStringLiteral("its start type");
    case Part::Policy:
        return QStringLiteral("the policy");
    }
    return QString();
}

QString startTypeName(int startType)
{
    static const char *const names[] = {"boot", "system", "auto", "demand", "disabled"};
    return startType >= 0 && startType <= 4 ? QString::fromLatin1(names[startType]) : QStringLiteral("unknown");
}

// The state of each layer, as the update page's status list reads it.
QJsonObject updateState()
{
    const update_status::Layers layers = update_status::read();
    QJsonObject state{{QStringLiteral("serviceState"), serviceStateName(layers.serviceState)},
                      {QStringLiteral("serviceStartType"), startTypeName(layers.serviceStartType)},
                      {QStringLiteral("medicPresent"), layers.medicPresent},
                      {QStringLiteral("noAutoUpdate"), layers.noAutoUpdate < 0 ? QJsonValue() : QJsonValue(layers.noAutoUpdate)},
                      {QStringLiteral("updatesOff"), layers.updatesOff()}};
    if (layers.medicPresent) {
        state.insert(QStringLiteral("medicStartType"), startTypeName(layers.medicStartType));
        state.insert(QStringLiteral("medicStartValue"), startTypeName(layers.medicStartValue));
        state.insert(QStringLiteral("medicWaitsForRestart"), layers.medicWaitsForRestart());
    }
    return state;
}

QString updateStateWords(const QJsonObject &state)
{
    QString medic = QStringLiteral("no Update Medic service");
    if (state.value(QStringLiteral("medicPresent")).toBool()) {
        medic = QStringLiteral("Update Medic start type %1").arg(state.value(QStringLiteral("medicStartType")).toString());
        if (state.value(QStringLiteral("medicWaitsForRestart")).toBool())
            medic += QStringLiteral(" (%1 from the next restart)").arg(state.value(QStringLiteral("medicStartValue")).toString());
    }
    const QJsonValue policy = state.value(QStringLiteral("noAutoUpdate"));
    return QStringLiteral("Update service %1, start type %2; %3; policy NoAutoUpdate %4.")
        .arg(state.value(QStringLiteral("serviceState")).toString(), state.value(QStringLiteral("serviceStartType")).toString(),
             medic, policy.isNull() ? QStringLiteral("not set") : QString::number(policy.toInt()));
}

// On: the service runs and no policy keeps updates off.
bool updatesOn(const QJsonObject &state)
{
    return state.value(QStringLiteral("serviceState")).toString() == QLatin1String("running")
        && state.value(QStringLiteral("serviceStartType")).toString() != QLatin1String("disabled")
        && state.value(QStringLiteral("noAutoUpdate")).toInt(0) != 1;
}

int updatesStatus(const Arguments &arguments, QTextStream &out)
{
    ConsoleReport report(out, arguments.json);
    const QJsonObject state = updateState();
    report.setAfter(state);
    report.step(updateStateWords(state));
    QString words = QStringLiteral("Automatic updates are partly off.");
    if (state.value(QStringLiteral("updatesOff")).toBool())
        words = QStringLiteral("Automatic updates are off.");
    else if (updatesOn(state))
        words = QStringLiteral("Automatic updates are on.");
    return report.finish(Result::Reached, kReached, words);
}

int updates(const Arguments &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.words.size() != 2 || !arguments.switches.isEmpty())
        return usageError(err, QStringLiteral("updates takes off, on or status."));
    const QString action = arguments.words.at(1);
    if (action == QLatin1String("status"))
        return updatesStatus(arguments, out);
    if (action != QLatin1String("off") && action != QLatin1String("on"))
        return usageError(err, QStringLiteral("updates takes off, on or status, not \"%1\".").arg(action));

    ConsoleReport report(out, arguments.json);
    int code = kUsage;
    if (refusedForNonAdministrator(report, &code))
        return code;
    const bool switchingOn = action == QLatin1String("on");
    const QJsonObject before = updateState();
    report.setBefore(before);
    report.step(updateStateWords(before));
    report.step(switchingOn ? QStringLiteral("Switching automatic updates on...")
                            : QStringLiteral("Switching automatic updates off..."));
    const update_switch::Outcome outcome =
        update_switch::run(switchingOn ? update_switch::Direction::SwitchOn : update_switch::Direction::SwitchOff);
    if (outcome.busy)
        return busy(report);
    report.addCommands(outcome.commands);

    QJsonObject after = updateState();
    after.insert(QStringLiteral("serviceReached"), outcome.serviceReached());
    after.insert(QStringLiteral("startTypeSet"), outcome.startTypeSet);
    after.insert(QStringLiteral("policyWritten"), outcome.policyWritten);
    after.insert(QStringLiteral("stillPending"), outcome.stillPending);
    if (outcome.medic != update_switch::Outcome::Medic::NotJudged)
        after.insert(QStringLiteral("medic"), medicName(outcome.medic));
    report.setAfter(after);
    report.step(updateStateWords(after));

    QString medic;
    if (outcome.serviceReached() && outcome.medic == update_switch::Outcome::Medic::StopsAtRestart)
        medic = QStringLiteral(" Update Medic stops at the next restart.");
    else if (outcome.serviceReached() && outcome.medic == update_switch::Outcome::Medic::MaySwitchBack)
        medic = QStringLiteral(" Windows may switch updates back on.");
    if (outcome.reached()) {
        const bool alreadyThere =
            switchingOn ? updatesOn(before) : before.value(QStringLiteral("updatesOff")).toBool();
        report.set(QStringLiteral("alreadyThere"), alreadyThere);
        return report.finish(ConsoleReport::Result::Reached, kReached,
                             (switchingOn ? QStringLiteral("Automatic updates are on.")
                                          : QStringLiteral("Automatic updates are off."))
                                 + (alreadyThere ? QStringLiteral(" They already were.") : QString()) + medic);
    }
    report.set(QStringLiteral("alreadyThere"), false);
    QStringList parts;
    for (const update_switch::Outcome::Part part : outcome.partsNotTaken())
        parts.append(partWords(part, switchingOn));
    return report.finish(ConsoleReport::Result::NotReached, kNotReached,
                         QStringLiteral("Not reached: automatic updates are %1. Not done: %2.")
                                 .arg(outcome.serviceReached() ? (switchingOn ? QStringLiteral("partly on")
                                                                              : QStringLiteral("partly off"))
                                                               : (switchingOn ? QStringLiteral("still off")
                                                                              : QStringLiteral("still on")),
                                      parts.join(QStringLiteral(", ")))
                             + medic);
}

} // namespace

QString versionText()
{
    return QStringLiteral("tandry (Orvane Tandry) %1").arg(QStringLiteral(ORVANE_VERSION_TEXT));
}

QString helpText()
{
    return QStringLiteral(
        "Usage: tandry COMMAND [ARGUMENTS] [--json]\n"
        "\n"
        "The tools of Orvane Tandry from the command line. Each command does what\n"
        "its page in the window does, with the same checks.\n"
        "\n"
        "Commands:\n"
        "  list-drives [--json]                  the drives, and which page lists each\n"
        "  updates off|on|status [--json]        switch automatic updates, or show\n"
        "                                        the state of each part\n"
        "  write-protection set|clear|status X: [--json]\n"
        "                                        a USB drive's or SD card's write\n"
        "                                        protection\n"
        "  fix X: [--no-check] [--no-unhide] [--json]\n"
        "                                        check the file system of X: and show\n"
        "                                        its hidden files (not the system drive)\n"
        "  --help, --version\n"
        "\n"
        "It prints one line per step and a last line with the outcome; with --json,\n"
        "one JSON object: \"result\" (reached, not-reached, refused, not-found), the\n"
        "states before and after, and the commands run with their exit codes.\n"
        "Changing commands need administrator rights. Only one operation runs on a\n"
        "PC at a time, from the window or from here; status and list-drives never\n"
        "wait for it.\n"
        "\n"
        "Exit codes:\n"
        "  0  the wanted state was reached or was already there\n"
        "  1  wrong usage\n"
        "  2  not reached\n"
        "  3  drive not found or not eligible (the system drive for fix, a local\n"
        "     disk for write-protection)\n"
        "  4  not an administrator\n"
        "  5  another operation is running on this PC\n");
}

int run(const QStringList &all, QTextStream &out, QTextStream &err)
{
    const Arguments arguments(all);
    if (all.isEmpty())
        return usageError(err, QStringLiteral("no command given."));
    if (all.contains(QLatin1String("--help")) || all.contains(QLatin1String("-h")) || all.contains(QLatin1String("/?"))) {
        out << helpText();
        out.flush();
        return all.size() == 1 ? kReached : kUsage;
    }
    if (all.contains(QLatin1String("--version"))) {
        out << versionText() << '\n';
        out.flush();
        return all.size() == 1 ? kReached : kUsage;
    }
    if (arguments.words.isEmpty())
        return usageError(err, QStringLiteral("no command given."));
    const QString command = arguments.words.first();
    if (command == QLatin1String("list-drives"))
        return listDrives(arguments, out, err);
    if (command == QLatin1String("updates"))
        return updates(arguments, out, err);
    if (command == QLatin1String("write-protection"))
        return writeProtection(arguments, out, err);
    if (command == QLatin1String("fix"))
        return fix(arguments, out, err);
    return usageError(err, QStringLiteral("unknown command \"%1\".").arg(command));
}

} // namespace tandry
