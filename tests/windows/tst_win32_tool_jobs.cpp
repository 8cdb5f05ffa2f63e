// The work of the Write Protection and File Fixing pages on the Win32
// platform layer, under Wine: the drive Q:, which CTest maps to a scratch
// folder of the build before the suite runs, the test doubles of diskpart.exe and chkdsk.exe first in the
// search path and Wine's own attrib.exe. Wine has no USB drives, so the
// inventory lookup and the removable-disk check are answered by the test.
#include "platform/drive_probe.h"
#include "platform/new_file.h"
#include "platform/volume_control.h"
#include "support/event_log.h"
#include "tools/file_fixing_job.h"
#include "tools/virus_cleanup.h"
#include "machine/shortcut_file.h"
#include "tools/write_protection_job.h"

#include "doubles_log_file.h"

#include <QtTest>

#include <windows.h>

namespace {

bool runsUnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

bool alwaysStillThere(const DriveRecord &)
{
    return true;
}

bool neverStillThere(const DriveRecord &)
{
    return false;
}

DriveRecord stick()
{
    DriveRecord record;
    record.driveLetter = QStringLiteral("Q:");
    record.volumeName = QStringLiteral("STICK");
    record.diskNumber = 3;
    return record;
}

DWORD attributesOf(const QString &path)
{
    return ::GetFileAttributesW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()));
}

// A file symbolic link at `link`, checked to be there: a call that reports
// success without making one does not count.
bool makeSymbolicLink(const std::wstring &link, const std::wstring &target)
{
    if (!::CreateSymbolicLinkW(link.c_str(), target.c_str(), 0))
        return false;
    const DWORD attributes = ::GetFileAttributesW(link.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

} // namespace

class TestWin32ToolJobs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!runsUnderWine())
            QSKIP("runs only under Wine, where diskpart.exe and chkdsk.exe are test doubles");
        QVERIFY(m_work.isValid());
        m_root = QStringLiteral("Q:/");
        QVERIFY(QFileInfo(m_root).isDir());
    }

    void init()
    {
        m_log = QDir::toNativeSeparators(m_work.filePath(QStringLiteral("doubles-%1.log").arg(m_runs++)));
        qputenv("ORVANE_DOUBLES_LOG", m_log.toLocal8Bit());
        m_before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_work.path()));
    }

    void cleanup()
    {
        QDir::setCurrent(m_before);
        qunsetenv("ORVANE_DOUBLES_LOG");
        for (const QString &name : QDir(m_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            const QString path = m_root + name;
            ::SetFileAttributesW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                                 FILE_ATTRIBUTE_NORMAL);
            QFileInfo(path).isDir() ? void(QDir(path).removeRecursively()) : void(QFile::remove(path));
        }
    }

    // The clean-up on a Wine drive: shortcuts read through IShellLinkW,
    // moved into quarantine with Windows file calls, and put back.
    void shortcutVirusCleanUpAndRestore()
    {
        auto write = [](const QString &path, const QByteArray &bytes) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        const QByteArray virus = host::shortcutFileBytes(QStringLiteral("C:\\Windows\\System32\\cmd.exe"),
                                                         QStringLiteral("/c start wscript.exe run.vbs & exit"));
        const QByteArray document = host::shortcutFileBytes(QStringLiteral("Q:\\Documents\\thesis.docx"));
        QVERIFY(write(m_root + QStringLiteral("Photos.lnk"), virus));
        QVERIFY(write(m_root + QStringLiteral("run.vbs"), "' virus\r\n"));
        QVERIFY(write(m_root + QStringLiteral("Thesis.lnk"), document));
        QVERIFY(write(m_root + QStringLiteral("Documents/thesis.docx"), "thesis"));

        const QString quarantine = m_work.filePath(QStringLiteral("Quarantine"));
        const virus_cleanup::Result result =
            virus_cleanup::cleanDrive(QStringLiteral("Q:"), quarantine, QDateTime::currentDateTime());
        QCOMPARE(int(result.status), int(virus_cleanup::Status::Moved));
        QCOMPARE(result.shortcuts, 1);
        QCOMPARE(result.scripts, 1);
        QVERIFY(!QFile::exists(m_root + QStringLiteral("Photos.lnk")));
        QVERIFY(!QFile::exists(m_root + QStringLiteral("run.vbs")));
        QFile kept(m_root + QStringLiteral("Thesis.lnk"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), document);
        kept.close();

        const virus_cleanup::RestoreResult restored = virus_cleanup::restoreSet(result.setFolder);
        QVERIFY2(restored.occupied.isEmpty(), qPrintable(restored.occupied.join(QLatin1Char(' '))));
        QCOMPARE(int(restored.status), int(virus_cleanup::RestoreStatus::Restored));
        QFile back(m_root + QStringLiteral("Photos.lnk"));
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), virus);
    }

    void probeWritesAndLeavesNothing()
    {
        QVERIFY(platform::canWriteDriveRoot(QStringLiteral("Q:"), "Try to write"));
        QCOMPARE(QDir(m_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // A letter with no drive behind it cannot be written.
        QVERIFY(!platform::canWriteDriveRoot(QStringLiteral("R:"), "Try to write"));
    }

    void probeNeverTouchesAUsersTmpTxt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file") << "file";
        QTest::newRow("folder") << "folder";
        QTest::newRow("symbolic link to a file elsewhere") << "link";
        QTest::newRow("dangling symbolic link") << "dangling";
    }

    void probeNeverTouchesAUsersTmpTxt()
    {
        QFETCH(QString, kind);
        const QByteArray notes("the user's own notes");
        const QString userEntry = m_root + QStringLiteral("tmp.txt");
        QTemporaryDir elsewhereDir;
        const QString elsewhere = elsewhereDir.filePath(QStringLiteral("elsewhere.txt"));
        const std::wstring wideEntry = QDir::toNativeSeparators(userEntry).toStdWString();
        const std::wstring wideElsewhere = QDir::toNativeSeparators(elsewhere).toStdWString();
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(m_root).mkdir(QStringLiteral("tmp.txt")));
        } else if (kind == QLatin1String("file")) {
            writeFile(userEntry, notes);
        } else {
            if (kind == QLatin1String("link"))
                writeFile(elsewhere, notes);
            if (!makeSymbolicLink(wideEntry, wideElsewhere))
                QSKIP("this system made no symbolic link (Wine's call makes none; Windows needs the privilege)");
        }
        QVERIFY(platform::canWriteDriveRoot(QStringLiteral("Q:"), "Try to write"));
        if (kind == QLatin1String("folder")) {
            QVERIFY(QFileInfo(userEntry).isDir());
        } else if (kind == QLatin1String("file")) {
            QFile file(userEntry);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), notes);
        } else if (kind == QLatin1String("link")) {
            QFile file(elsewhere);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), notes);
        } else {
            QVERIFY(!QFileInfo::exists(elsewhere));
        }
        QCOMPARE(QDir(m_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList{"tmp.txt"});
    }

    // The double only reports; the drive stays writable, so clearing reaches
    // its aim and setting does not, and the result says so.
    void writeProtectionRunsTheScript_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("attribute");
        QTest::newRow("clear") << int(write_protection::Direction::Clear)
                               << QByteArray("select disk 3\r\nattributes disk clear readonly")
                               << int(write_protection::Result::Reached)
                               << QByteArray("{\"Disableresult\": \"Success\"}");
        QTest::newRow("set") << int(write_protection::Direction::Set)
                             << QByteArray("select disk 3\r\nattributes disk set readonly")
                             << int(write_protection::Result::NotReached)
                             << QByteArray("{\"Enableresult\": \"Null\"}");
    }

    void writeProtectionRunsTheScript()
    {
        QFETCH(int, direction);
        QFETCH(QByteArray, script);
        QFETCH(int, result);
        QFETCH(QByteArray, attribute);
        EventLog log;
        DriveRecord record;
        record.driveLetter = QStringLiteral("Q:");
        record.volumeName = QStringLiteral("STICK");
        record.diskNumber = 3;
        const write_protection::Outcome outcome =
            write_protection::runFor(record, write_protection::Direction(direction), alwaysStillThere);
        QCOMPARE(int(outcome.result), result);
        QVERIFY(outcome.writableAfter);
        QVERIFY(!QFile::exists(QStringLiteral("change_attrib.txt")));
        const QStringList lines = doublesLog();
        QVERIFY2(lines.size() >= 2, qPrintable(lines.join(QLatin1Char('|'))));
        QCOMPARE(lines.at(0), QStringLiteral("diskpart.exe /s change_attrib.txt"));
        QCOMPARE(lines.at(1), QStringLiteral("bytes: ") + QString::fromLatin1(script.toHex()));
        QCOMPARE(log.events().last().value(QStringLiteral("Attribute")).toString(), QString::fromLatin1(attribute));
    }

    // Whatever stands at the script's name beside the program is never
    // written through: a file or a link is removed as a name and the script
    // made afresh, a folder stops the operation before diskpart runs.
    void plantedScriptEntry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("runs");
        QTest::newRow("older script for another disk") << "old script" << true;
        QTest::newRow("hard link to a file elsewhere") << "hard link" << true;
        QTest::newRow("symbolic link to a file elsewhere") << "symbolic link" << true;
        QTest::newRow("folder") << "folder" << false;
    }

    void plantedScriptEntry()
    {
        QFETCH(QString, kind);
        QFETCH(bool, runs);
        const QString script = QDir::current().absoluteFilePath(QStringLiteral("change_attrib.txt"));
        const std::wstring wideScript = QDir::toNativeSeparators(script).toStdWString();
        QTemporaryDir elsewhereDir;
        const QString elsewhere = elsewhereDir.filePath(QStringLiteral("elsewhere.txt"));
        const std::wstring wideElsewhere = QDir::toNativeSeparators(elsewhere).toStdWString();
        const QByteArray bytes("someone else's file\r\n");
        writeFile(elsewhere, bytes);
        if (kind == QLatin1String("old script")) {
            writeFile(script, "select disk 9\r\nattributes disk set readonly");
        } else if (kind == QLatin1String("hard link")) {
            QVERIFY(::CreateHardLinkW(wideScript.c_str(), wideElsewhere.c_str(), nullptr));
            QCOMPARE(QFileInfo(script).size(), qint64(bytes.size()));
        } else if (kind == QLatin1String("symbolic link")) {
            if (!makeSymbolicLink(wideScript, wideElsewhere))
                QSKIP("this system made no symbolic link (Wine's call makes none; Windows needs the privilege)");
        } else {
            QVERIFY(QDir().mkdir(script));
        }

        DriveRecord record;
        record.driveLetter = QStringLiteral("Q:");
        record.volumeName = QStringLiteral("STICK");
        record.diskNumber = 3;
        const write_protection::Outcome outcome =
            write_protection::runFor(record, write_protection::Direction::Clear, alwaysStillThere);

        QFile target(elsewhere);
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), bytes);
        if (runs) {
            QCOMPARE(int(outcome.script), int(platform::NewFile::Written));
            const QStringList lines = doublesLog();
            QVERIFY2(lines.size() >= 2, qPrintable(lines.join(QLatin1Char('|'))));
            QCOMPARE(lines.at(1), QStringLiteral("bytes: ")
                                      + QString::fromLatin1(QByteArray("select disk 3\r\nattributes disk clear readonly").toHex()));
            QVERIFY(!QFileInfo::exists(script) && !QFileInfo(script).isSymLink());
        } else {
            QCOMPARE(int(outcome.script), int(platform::NewFile::Occupied));
            QCOMPARE(int(outcome.result), int(write_protection::Result::NotReached));
            QCOMPARE(doublesLog(), QStringList());
            QVERIFY(QFileInfo(script).isDir());
            QVERIFY(QDir().rmdir(script));
        }
    }

    // The lock and the dismount on a Wine drive. Wine opens \\.\Q: and
    // grants the lock, but refuses to dismount a drive that is a folder
    // ("request not supported"): that is a failure, not a drive in use, and
    // the lock went with its handle, so the drive takes writing at once.
    void dismountOfAWineDrive()
    {
        QCOMPARE(int(platform::dismountVolume(QStringLiteral("Q:"))), int(platform::Dismount::Failed));
        QVERIFY(platform::canWriteDriveRoot(QStringLiteral("Q:"), "Try to write"));
        // A letter with nothing behind it cannot be opened, so nothing is done.
        QCOMPARE(int(platform::dismountVolume(QStringLiteral("R:"))), int(platform::Dismount::Failed));
    }

    // The disk check double first, then Wine's attrib.exe on the drive.
    // The check counts by its exit code: 0, 1 and 2 are a completed check,
    // 3 one that could not check, whatever it printed.
    void fileFixingRunsBothCommands_data()
    {
        QTest::addColumn<QByteArray>("diskCheckExit");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("diskCheck");
        QTest::addColumn<QString>("attribute");
        const QString success = QStringLiteral(
            "{\"Executeresult\": \"Success\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\"}");
        const QString null = QStringLiteral(
            "{\"Executeresult\": \"Null\",\"ShowHiddenfiles\": \"On\",\"CheckandFix\": \"On\"}");
        QTest::newRow("no errors") << QByteArray() << int(file_fixing::Result::Succeeded)
                                   << int(file_fixing::Step::Done) << success;
        QTest::newRow("errors fixed") << QByteArray("1") << int(file_fixing::Result::Succeeded)
                                      << int(file_fixing::Step::Done) << success;
        QTest::newRow("clean-up done") << QByteArray("2") << int(file_fixing::Result::Succeeded)
                                       << int(file_fixing::Step::Done) << success;
        QTest::newRow("could not check") << QByteArray("3") << int(file_fixing::Result::Failed)
                                         << int(file_fixing::Step::CouldNotCheck) << null;
    }

    void fileFixingRunsBothCommands()
    {
        QFETCH(QByteArray, diskCheckExit);
        QFETCH(int, result);
        QFETCH(int, diskCheck);
        QFETCH(QString, attribute);
        EventLog log;
        qputenv("ORVANE_CHKDSK_EXIT", diskCheckExit);
        QVERIFY(QDir(m_root).mkdir(QStringLiteral("Photos")));
        writeFile(m_root + QStringLiteral("Photos/holiday.jpg"), "jpeg");
        ::SetFileAttributesW(L"Q:\\Photos", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY);
        QVERIFY(attributesOf(m_root + QStringLiteral("Photos")) & FILE_ATTRIBUTE_SYSTEM);
        writeFile(m_root + QStringLiteral("Photos/desktop.ini"), "[.ShellClassInfo]\r\n");
        ::SetFileAttributesW(L"Q:\\Photos\\desktop.ini", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);

        file_fixing::Options options;
        options.showHidden = options.checkFix = true;
        const file_fixing::Outcome outcome = file_fixing::runFor(stick(), options, alwaysStillThere);
        qunsetenv("ORVANE_CHKDSK_EXIT");
        QCOMPARE(doublesLog().value(0), QStringLiteral("chkdsk.exe Q: /f /r /x"));
        QCOMPARE(int(outcome.diskCheck), diskCheck);
        QCOMPARE(int(outcome.showFiles), int(file_fixing::Step::Done));
        QCOMPARE(int(outcome.result), result);
        // Wine's attrib.exe applies only the last of "-h -r -s": the system
        // attribute goes, the hidden one stays (Windows clears all three).
        QVERIFY(!(attributesOf(m_root + QStringLiteral("Photos")) & FILE_ATTRIBUTE_SYSTEM));
        // desktop.ini is marked again, through attrib.exe +h +s (of which
        // Wine applies the system mark).
        QCOMPARE(outcome.marksRestored, QStringList{QStringLiteral("Q:\\Photos\\desktop.ini")});
        QVERIFY(attributesOf(m_root + QStringLiteral("Photos/desktop.ini")) & FILE_ATTRIBUTE_SYSTEM);
        QCOMPARE(log.events().last().value(QStringLiteral("Attribute")).toString(), attribute);
    }

    // The drive is asked for again before anything runs.
    void fileFixingOnAChangedDriveRunsNothing()
    {
        EventLog log;
        file_fixing::Options options;
        options.showHidden = options.checkFix = true;
        const file_fixing::Outcome outcome = file_fixing::runFor(stick(), options, neverStillThere);
        QCOMPARE(int(outcome.result), int(file_fixing::Result::DriveChanged));
        QCOMPARE(doublesLog(), QStringList());
        QVERIFY(log.events().isEmpty());
    }

private:
    QStringList doublesLog() const { return readDoublesLog(m_log); }

    QTemporaryDir m_work;
    QString m_root;
    QString m_log;
    QString m_before;
    int m_runs = 0;
};

QTEST_GUILESS_MAIN(TestWin32ToolJobs)
#include "tst_win32_tool_jobs.moc"
