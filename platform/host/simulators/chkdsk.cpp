// chkdsk.exe X: [/f] [/r] [/x]: checks a volume of the simulated machine and
// prints the real report, FAT32 or NTFS after the volume's file system.
// With /f on the system drive it asks to schedule the check at restart.
// Fault switches in machine.json's "faults": "chkdsk": "errors" reports and
// repairs damage, "chkdsk": "silent" stays silent in the middle of the
// check for "chkdskSilenceMs" (default 45000), "chkdsk": "crash" dies
// there (SIGABRT), as a crashing process does. "chkdskDurationMs" (default
// 50) is how long the check takes, spread over its stages as it prints its
// progress. While a repair runs the
// volume carries "dirty": true; a check that is killed leaves it so, and
// the next check finds the damage.
#include "kit/check_progress.h"
#include "kit/file_attributes.h"
#include "kit/invocation.h"
#include "kit/simulated_disks.h"
#include "machine/machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum ExitCode { kClean = 0, kFixed = 1, kNotChecked = 3 };

struct Options
{
    QString drive;
    QString invalid; // a parameter chkdsk does not know
    bool fix = false;
    bool scanSurface = false;
    bool dismount = false;
};

struct Contents
{
    int files = 0;
    int folders = 0;
    int hiddenFiles = 0;
    quint64 fileBytes = 0;
    quint64 hiddenBytes = 0;
};

// "E:" or "E:\" name a volume. A path below a root names files for FAT's
// fragmentation report, which is not simulated; like a volume name or
// mount point the machine does not have, it names no volume we can open.
QString volumeOf(const QString &argument)
{
    if (argument.size() == 2 || (argument.size() == 3 && argument.at(2) == QLatin1Char('\\')))
        return host::Machine::driveOf(argument);
    return {};
}

Options parse(const QStringList &arguments)
{
    Options options;
    QStringList seen;
    bool volumeGiven = false;
    for (const QString &argument : arguments) {
        const QString word = argument.toLower();
        if (word.startsWith(QLatin1Char('/'))) {
            // A switch given twice is refused as one chkdsk does not know.
            const bool known = word == QLatin1String("/f") || word == QLatin1String("/r") || word == QLatin1String("/x");
            if (!known || seen.contains(word)) {
                if (options.invalid.isEmpty())
                    options.invalid = argument;
                continue;
            }
            seen.append(word);
            options.fix = true;
            options.scanSurface = options.scanSurface || word == QLatin1String("/r");
            options.dismount = options.dismount || word == QLatin1String("/x");
        } else if (!volumeGiven) {
            volumeGiven = true;
            options.drive = volumeOf(argument);
        } else if (options.invalid.isEmpty()) {
            options.invalid = argument;
        }
    }
    // Without a volume chkdsk checks the current drive.
    if (!volumeGiven && options.invalid.isEmpty())
        options.drive = host::Machine::driveOf(sim::currentWindowsPath(host::Machine::profile(), QDir::currentPath()));
    return options;
}

// What is left of `total` after `used`; a volume fuller than its disk has nothing left.
quint64 remaining(quint64 total, quint64 used)
{
    return used < total ? total - used : 0;
}

quint64 clusters(quint64 bytes, quint64 clusterBytes)
{
    return (bytes + clusterBytes - 1) / clusterBytes;
}

class DiskCheck
{
public:
    DiskCheck(sim::Console &console, const Options &options)
        : m_console(console)
        , m_options(options)
        , m_profile(host::Machine::profile())
        , m_volume(host::Machine::volume(options.drive))
    {
    }

    int run()
    {
        if (!m_options.invalid.isEmpty()) {
            m_console.line(QStringLiteral("Invalid parameter - %1").arg(m_options.invalid));
            return kNotChecked;
        }
        if (m_options.drive.isEmpty() || m_volume.isEmpty() || host::Machine::driveFolder(m_options.drive).isEmpty()) {
            m_console.line(QStringLiteral("Cannot open volume for direct access."));
            return kNotChecked;
        }
        // A disk without size holds no file system.
        if (diskKb() == 0) {
            m_console.line(QStringLiteral("The type of the file system is RAW."));
            m_console.line(QStringLiteral("CHKDSK is not available for RAW drives."));
            return kNotChecked;
        }
        const QString fileSystem = sim::fileSystemOf(m_profile, m_options.drive);
        m_console.line(QStringLiteral("The type of the file system is %1.").arg(fileSystem));

        const bool readOnly = host::Machine::volumeRefusesWrites(m_profile, host::Machine::volumeEntry(m_profile, m_options.drive));
        if (m_options.fix && readOnly) {
            m_console.line(QStringLiteral("Windows cannot run disk checking on this volume because it is write protected."));
            return kNotChecked;
        }
        if (m_options.fix && m_options.drive == sim::systemDrive())
            return scheduleAtRestart();

        if (m_options.dismount)
            m_console.line(QStringLiteral("Volume dismounted.  All opened handles to this volume are now invalid."));

        const QJsonObject faults = host::Machine::faults();
        const QString fault = faults.value(QStringLiteral("chkdsk")).toString();
        m_damaged = fault == QLatin1String("errors") || m_volume.value(QStringLiteral("dirty")).toBool();
        m_silenceMs = fault == QLatin1String("silent") ? faults.value(QStringLiteral("chkdskSilenceMs")).toInt(45000) : 0;
        m_crashes = fault == QLatin1String("crash");
        m_durationMs = qBound(0, faults.value(QStringLiteral("chkdskDurationMs")).toInt(50), 24 * 3600 * 1000);
        m_contents = countContents();

        // A repair that cannot mark its volume must not start.
        if (m_options.fix && !sim::updateVolume(m_options.drive, [](QJsonObject &volume) { volume.insert(QStringLiteral("dirty"), true); })) {
            m_console.line(QStringLiteral("Cannot lock current drive."));
            return kNotChecked;
        }
        const int result = fileSystem == QLatin1String("NTFS") ? checkNtfs() : checkFat();
        if (m_options.fix)
            sim::updateVolume(m_options.drive, [](QJsonObject &volume) { volume.remove(QStringLiteral("dirty")); });
        return result;
    }

private:
    int scheduleAtRestart()
    {
        m_console.line(QStringLiteral("Cannot lock current drive."));
        m_console.line();
        m_console.line(QStringLiteral("Chkdsk cannot run because the volume is in use by another"));
        m_console.line(QStringLiteral("process.  Would you like to schedule this volume to be"));
        m_console.write(QStringLiteral("checked the next time the system restarts? (Y/N) "));
        const QString answer = m_console.readLine().trimmed();
        if (!answer.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive)) {
            m_console.line();
            return kNotChecked;
        }
        if (!sim::updateVolume(m_options.drive, [](QJsonObject &volume) { volume.insert(QStringLiteral("checkScheduled"), true); })) {
            m_console.line();
            m_console.line(QStringLiteral("Access is denied."));
            return kNotChecked;
        }
        m_console.line();
        m_console.line(QStringLiteral("This volume will be checked the next time the system restarts."));
        return kClean;
    }

    Contents countContents() const
    {
        Contents contents;
        const QJsonObject store = host::Machine::readDocument(sim::attributes::kDocument);
        const auto entries = sim::driveEntries(m_options.drive, host::Machine::driveFolder(m_options.drive), true);
        for (const sim::DriveEntry &entry : entries) {
            if (entry.isFolder) {
                ++contents.folders;
                continue;
            }
            ++contents.files;
            contents.fileBytes += quint64(entry.size);
            if (sim::attributes::of(store, entry.windowsPath, false).contains(QLatin1Char('H'))) {
                ++contents.hiddenFiles;
                contents.hiddenBytes += quint64(entry.size);
            }
        }
        return contents;
    }

    void stayQuiet()
    {
        if (m_crashes)
            std::abort();
        if (m_silenceMs > 0)
            QThread::msleep(ulong(m_silenceMs));
    }

    QString label() const { return m_volume.value(QStringLiteral("label")).toString(); }

    quint64 diskKb() const { return sim::diskBytes(sim::diskOfDrive(m_profile, m_options.drive)) / 1024; }

    // FAT32 report: counts with thousands separators in 13-wide columns.
    int checkFat()
    {
        const quint64 totalKb = diskKb();
        const quint64 clusterBytes = totalKb <= 8u * 1024 * 1024 ? 4096 : totalKb <= 16u * 1024 * 1024 ? 8192 : totalKb <= 32u * 1024 * 1024 ? 16384 : 32768;
        const quint64 clusterKb = clusterBytes / 1024;
        const QLocale english(QLocale::English);
        const auto number = [&](quint64 value) { return english.toString(value).rightJustified(13); };

        m_console.line(QStringLiteral("Volume %1 created 3/14/2024 10:21 AM").arg(label()));
        m_console.line(QStringLiteral("Volume Serial Number is %1").arg(serialNumber()));
        sim::CheckProgress progress(m_console, m_durationMs, m_options.scanSurface ? 2 : 1);
        m_console.line(QStringLiteral("Windows is verifying files and folders..."));
        stayQuiet();
        progress.fatPhase();
        quint64 recoveredKb = 0;
        if (m_damaged) {
            m_console.line(QStringLiteral("The \\%1 entry contains a nonvalid link.").arg(firstFolderName()));
            m_console.line(QStringLiteral("File and folder verification is complete."));
            m_console.write(QStringLiteral("Convert lost chains to files (Y/N)? "));
            const bool convert = m_console.readLine().trimmed().startsWith(QLatin1Char('Y'), Qt::CaseInsensitive);
            m_console.line();
            recoveredKb = 2 * clusterKb;
            if (convert && recoverLostChains(clusterBytes))
                m_console.line(QStringLiteral("%1 KB in 2 recovered files.").arg(recoveredKb));
            else
                m_console.line(QStringLiteral("%1 KB of free disk space added.").arg(recoveredKb));
        } else {
            m_console.line(QStringLiteral("File and folder verification is complete."));
        }
        if (m_options.scanSurface) {
            m_console.line(QStringLiteral("Windows is verifying free space..."));
            progress.fatPhase();
            m_console.line(QStringLiteral("Free space verification is complete."));
        }
        m_console.line();
        conclusion();

        const quint64 folderKb = quint64(m_contents.folders) * clusterKb;
        const quint64 hiddenKb = clusters(m_contents.hiddenBytes, clusterBytes) * clusterKb;
        const quint64 filesKb = clusters(m_contents.fileBytes - m_contents.hiddenBytes, clusterBytes) * clusterKb + m_contents.files * 0;
        const quint64 availableKb = remaining(totalKb, folderKb + hiddenKb + filesKb + clusterKb);
        m_console.line(QStringLiteral("%1 KB total disk space.").arg(number(totalKb)));
        m_console.line(QStringLiteral("%1 KB in %2 hidden files.").arg(number(hiddenKb)).arg(m_contents.hiddenFiles));
        m_console.line(QStringLiteral("%1 KB in %2 folders.").arg(number(folderKb)).arg(m_contents.folders));
        m_console.line(QStringLiteral("%1 KB in %2 files.").arg(number(filesKb)).arg(m_contents.files - m_contents.hiddenFiles));
        m_console.line(QStringLiteral("%1 KB are available.").arg(number(availableKb)));
        m_console.line();
        m_console.line(QStringLiteral("%1 bytes in each allocation unit.").arg(number(clusterBytes)));
        m_console.line(QStringLiteral("%1 total allocation units on disk.").arg(number(totalKb / clusterKb)));
        m_console.line(QStringLiteral("%1 allocation units available on disk.").arg(number(availableKb / clusterKb)));
        return exitCode();
    }

    // NTFS report: five stages (four and five only with /r), then totals in
    // 10-wide columns.
    int checkNtfs()
    {
        const quint64 totalKb = diskKb();
        const quint64 clusterKb = 4;
        const quint64 records = quint64(m_contents.files + m_contents.folders) + 16 + 256;
        const quint64 filesKb = clusters(m_contents.fileBytes, 4096) * clusterKb;
        const quint64 indexKb = quint64(m_contents.folders + 1) * clusterKb;
        const quint64 systemKb = 65536 + records;
        const quint64 availableKb = remaining(totalKb, filesKb + indexKb + systemKb);
        const auto number = [](quint64 value) { return QString::number(value).rightJustified(10); };

        m_console.line(QStringLiteral("Volume label is %1.").arg(label()));
        m_console.line();
        const int stages = m_options.scanSurface ? 5 : 3;
        sim::CheckProgress progress(m_console, m_durationMs, stages);
        m_console.line(QStringLiteral("Stage 1: Examining basic file system structure ..."));
        stayQuiet();
        progress.ntfsStage(1, records);
        m_console.line(QStringLiteral("  %1 file records processed.").arg(records));
        if (m_damaged)
            m_console.line(QStringLiteral("Deleting corrupt attribute record (128, \"\") from file record segment 41."));
        m_console.line(QStringLiteral("File verification completed."));
        m_console.line(QStringLiteral(" Phase duration (File record verification): 3.41 milliseconds."));
        m_console.line(QStringLiteral("  0 large file records processed."));
        m_console.line(QStringLiteral(" Phase duration (Orphan file record recovery): 0.01 milliseconds."));
        m_console.line(QStringLiteral("  0 bad file records processed."));
        m_console.line(QStringLiteral(" Phase duration (Bad file record checking): 0.26 milliseconds."));
        m_console.line();
        m_console.line(QStringLiteral("Stage 2: Examining file name linkage ..."));
        progress.ntfsStage(2, records + quint64(m_contents.folders) + 10);
        m_console.line(QStringLiteral("  %1 index entries processed.").arg(records + quint64(m_contents.folders) + 10));
        if (m_damaged) {
            m_console.line(QStringLiteral("Correcting error in index $I30 for file 5."));
            m_console.line(QStringLiteral("Sorting index $I30 in file 5."));
        }
        m_console.line(QStringLiteral("Index verification completed."));
        m_console.line(QStringLiteral(" Phase duration (Index verification): 5.12 milliseconds."));
        m_console.line(QStringLiteral("  0 unindexed files scanned."));
        m_console.line(QStringLiteral(" Phase duration (Orphan reconnection): 0.35 milliseconds."));
        m_console.line(QStringLiteral("  0 unindexed files recovered to lost and found."));
        m_console.line(QStringLiteral(" Phase duration (Orphan recovery to lost and found): 0.01 milliseconds."));
        m_console.line();
        m_console.line(QStringLiteral("Stage 3: Examining security descriptors ..."));
        progress.ntfsStage(3, quint64(m_contents.folders) + 1);
        m_console.line(QStringLiteral("Security descriptor verification completed."));
        m_console.line(QStringLiteral(" Phase duration (Security descriptor verification): 0.12 milliseconds."));
        m_console.line(QStringLiteral("  %1 data files processed.").arg(m_contents.folders + 1));
        m_console.line(QStringLiteral(" Phase duration (Data attribute verification): 0.02 milliseconds."));
        m_console.line(QStringLiteral("CHKDSK is verifying Usn Journal..."));
        m_console.line(QStringLiteral("Usn Journal verification completed."));
        if (m_options.scanSurface) {
            m_console.line();
            m_console.line(QStringLiteral("Stage 4: Looking for bad clusters in user file data ..."));
            progress.ntfsStage(4, records);
            m_console.line(QStringLiteral("  %1 files processed.").arg(records));
            m_console.line(QStringLiteral("File data verification completed."));
            m_console.line(QStringLiteral(" Phase duration (User file recovery): 1.27 seconds."));
            m_console.line();
            m_console.line(QStringLiteral("Stage 5: Looking for bad, free clusters ..."));
            progress.ntfsStage(5, availableKb / clusterKb);
            m_console.line(QStringLiteral("  %1 free clusters processed.").arg(availableKb / clusterKb));
            m_console.line(QStringLiteral("Free space verification is complete."));
            m_console.line(QStringLiteral(" Phase duration (Free space recovery): 0.00 milliseconds."));
        }
        m_console.line();
        conclusion();
        m_console.line();
        m_console.line(QStringLiteral("%1 KB total disk space.").arg(number(totalKb)));
        m_console.line(QStringLiteral("%1 KB in %2 files.").arg(number(filesKb)).arg(m_contents.files));
        m_console.line(QStringLiteral("%1 KB in %2 indexes.").arg(number(indexKb)).arg(m_contents.folders + 1));
        m_console.line(QStringLiteral("%1 KB in bad sectors.").arg(number(0)));
        m_console.line(QStringLiteral("%1 KB in use by the system.").arg(number(systemKb)));
        m_console.line(QStringLiteral("%1 KB occupied by the log file.").arg(number(65536)));
        m_console.line(QStringLiteral("%1 KB available on disk.").arg(number(availableKb)));
        m_console.line();
        m_console.line(QStringLiteral("%1 bytes in each allocation unit.").arg(number(4096)));
        m_console.line(QStringLiteral("%1 total allocation units on disk.").arg(number(totalKb / clusterKb)));
        m_console.line(QStringLiteral("%1 allocation units available on disk.").arg(number(availableKb / clusterKb)));
        m_console.line(QStringLiteral("Total duration: 1.31 seconds (1312 ms)."));
        return exitCode();
    }

    // As documented: 1 when errors were fixed, 3 when errors were left
    // because /f was not given.
    int exitCode() const
    {
        if (!m_damaged)
            return kClean;
        return m_options.fix ? kFixed : kNotChecked;
    }

    void conclusion()
    {
        if (m_damaged && m_options.fix) {
            m_console.line(QStringLiteral("Windows has made corrections to the file system."));
            m_console.line(QStringLiteral("No further action is required."));
        } else if (m_damaged) {
            m_console.line(QStringLiteral("Windows has checked the file system and found problems."));
            m_console.line(QStringLiteral("Run CHKDSK with the /F (fix) option to correct these."));
        } else {
            m_console.line(QStringLiteral("Windows has scanned the file system and found no problems."));
            m_console.line(QStringLiteral("No further action is required."));
        }
    }

    // Lost chains become FOUND.000\FILE0000.CHK and FILE0001.CHK.
    bool recoverLostChains(quint64 clusterBytes)
    {
        if (!m_options.fix)
            return false;
        const QString root = host::Machine::driveFolder(m_options.drive);
        const QString found = root + QStringLiteral("/FOUND.000");
        // Nothing is written through a link, nor outside the machine folder.
        if (root.isEmpty() || QFileInfo(found).isSymLink() || !host::Machine::isInsideFolder(found) || !QDir().mkpath(found))
            return false;
        for (int i = 0; i < 2; ++i) {
            const QString path = found + QStringLiteral("/FILE%1.CHK").arg(i, 4, 10, QLatin1Char('0'));
            // Emptied only once it is known to be a file of the drive's own:
            // a hard link's other name may lie outside.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
            struct stat status;
            QFile chain;
            if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 || ::ftruncate(fd, 0) != 0
                || !chain.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
                if (fd >= 0)
                    ::close(fd);
                return false;
            }
            if (chain.write(QByteArray(int(clusterBytes), '\0')) != qint64(clusterBytes))
                return false;
        }
        return true;
    }

    QString firstFolderName() const
    {
        const QStringList folders = QDir(host::Machine::driveFolder(m_options.drive)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        return folders.isEmpty() ? QStringLiteral("FOUND.000") : folders.first();
    }

    QString serialNumber() const
    {
        const uint hash = qHash(m_options.drive + label());
        return QStringLiteral("%1-%2").arg(hash >> 16, 4, 16, QLatin1Char('0')).arg(hash & 0xffff, 4, 16, QLatin1Char('0')).toUpper();
    }

    sim::Console &m_console;
    const Options m_options;
    const QJsonObject m_profile;
    const QJsonObject m_volume;
    Contents m_contents;
    bool m_damaged = false;
    int m_silenceMs = 0;
    int m_durationMs = 0;
    bool m_crashes = false;
};

} // namespace

int main(int argc, char **argv)
{
    sim::Invocation invocation(argc, argv);
    DiskCheck check(invocation.console(), parse(invocation.arguments()));
    return invocation.finish(check.run());
}
