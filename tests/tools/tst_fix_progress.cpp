#include "tools/fix_progress.h"

#include <QtTest>

using fix_progress::DiskCheckReading;

Q_DECLARE_METATYPE(DiskCheckReading)

namespace {

DiskCheckReading reading(int stage, int stages, const QString &phase, int percent, int totalPercent = -1)
{
    DiskCheckReading result;
    result.stage = stage;
    result.stages = stages;
    result.phase = phase;
    result.percent = percent;
    result.totalPercent = totalPercent;
    return result;
}

QString describe(const DiskCheckReading &r)
{
    return QStringLiteral("stage %1 of %2, phase \"%3\", %4 %, total %5 %")
        .arg(r.stage)
        .arg(r.stages)
        .arg(r.phase)
        .arg(r.percent)
        .arg(r.totalPercent);
}

} // namespace

class TestFixProgress : public QObject
{
    Q_OBJECT

private slots:
    // Pieces in the order chkdsk prints them; the reading after the last.
    void readsChkdskPieces_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<DiskCheckReading>("expected");
        QTest::addColumn<bool>("lastChanged");

        const QString stage1 = QStringLiteral("Stage 1: Examining basic file system structure ...");
        const QString stage2 = QStringLiteral("Stage 2: Examining file name linkage ...");
        const QString percentLine =
            QStringLiteral("Progress: 12345 of 67890 done; Stage:  18%; Total:  10%; ETA:   0:01:23 ...  ");

        QTest::newRow("nothing yet") << QStringList{"The type of the file system is NTFS.", "Volume label is DATA."}
                                     << reading(0, 5, QString(), -1) << false;
        QTest::newRow("NTFS stage line") << QStringList{stage1} << reading(1, 5, QString(), -1) << true;
        QTest::newRow("NTFS percent") << QStringList{stage1, percentLine} << reading(1, 5, QString(), 18, 10) << true;
        QTest::newRow("same percent again") << QStringList{stage1, percentLine, percentLine}
                                            << reading(1, 5, QString(), 18, 10) << false;
        QTest::newRow("next stage clears the percent")
            << QStringList{stage1, percentLine, QStringLiteral("  256 file records processed."), stage2}
            << reading(2, 5, QString(), -1, 10) << true;
        QTest::newRow("stage 5 at 100 %")
            << QStringList{QStringLiteral("Stage 5: Looking for bad, free clusters ..."),
                           QStringLiteral("Progress: 100 of 100 done; Stage: 100%; Total: 100%; ETA:   0:00:00 .")}
            << reading(5, 5, QString(), 100, 100) << true;
        QTest::newRow("percent before any stage: only the total")
            << QStringList{percentLine} << reading(0, 5, QString(), -1, 10) << true;
        QTest::newRow("older stage of count") << QStringList{QStringLiteral("CHKDSK is verifying indexes (stage 2 of 3)...")}
                                              << reading(2, 3, QString(), -1) << true;
        QTest::newRow("older percent")
            << QStringList{QStringLiteral("CHKDSK is verifying files (stage 1 of 5)..."),
                           QStringLiteral("  42 percent complete. (12000 of 28000 file records processed)")}
            << reading(1, 5, QString(), 42) << true;
        QTest::newRow("FAT files and folders")
            << QStringList{QStringLiteral("Windows is verifying files and folders..."), QStringLiteral("40 percent completed.")}
            << reading(0, 5, QStringLiteral("files and folders"), 40) << true;
        QTest::newRow("FAT phase complete")
            << QStringList{QStringLiteral("Windows is verifying files and folders..."), QStringLiteral("40 percent completed."),
                           QStringLiteral("File and folder verification is complete.")}
            << reading(0, 5, QStringLiteral("files and folders"), 100) << true;
        QTest::newRow("FAT free space")
            << QStringList{QStringLiteral("Windows is verifying files and folders..."),
                           QStringLiteral("File and folder verification is complete."),
                           QStringLiteral("Windows is verifying free space..."), QStringLiteral("10 percent completed.")}
            << reading(0, 5, QStringLiteral("free space"), 10) << true;
        QTest::newRow("blanked progress line") << QStringList{stage1, percentLine, QString(79, QLatin1Char(' '))}
                                               << reading(1, 5, QString(), 18, 10) << false;
        QTest::newRow("junk") << QStringList{QStringLiteral("Progress: lots; Stage: ?%"), QStringLiteral("Stage: 50%"),
                                             QStringLiteral("Stage x: nothing"), QStringLiteral("Stage 0: none"),
                                             QStringLiteral("\x01\x02\xff")}
                              << reading(0, 5, QString(), -1) << false;
        QTest::newRow("percent past 100 is ignored")
            << QStringList{stage1, QStringLiteral("Progress: 1 of 2 done; Stage: 180%; Total: 999%; ETA: 0:00:01")}
            << reading(1, 5, QString(), -1) << false;
        QTest::newRow("stage of a count below it is ignored")
            << QStringList{QStringLiteral("stage 7 of 5")} << reading(0, 5, QString(), -1) << false;
        QTest::newRow("a report line naming a stage is no stage line")
            << QStringList{QStringLiteral("Volume label is Stage 3: old.")} << reading(0, 5, QString(), -1) << false;
    }

    void readsChkdskPieces()
    {
        QFETCH(QStringList, pieces);
        QFETCH(DiskCheckReading, expected);
        QFETCH(bool, lastChanged);
        DiskCheckReading read;
        read.stages = 5; // as the job starts it: the check runs with /r
        bool changed = false;
        for (const QString &piece : pieces)
            changed = fix_progress::readDiskCheckPiece(piece, &read);
        QCOMPARE(describe(read), describe(expected));
        QCOMPARE(changed, lastChanged);
    }

    void countsAttribsRefusals_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("entry");
        QTest::newRow("access denied") << "Access denied - E:\\System Volume Information\r"
                                       << "E:\\System Volume Information";
        QTest::newRow("not resetting") << "Not resetting system file - E:\\pagefile.sys" << "E:\\pagefile.sys";
        QTest::newRow("nothing there") << "File not found - E:\\*.*" << "";
        QTest::newRow("no path") << "Access denied - " << "";
        QTest::newRow("empty") << "" << "";
    }

    void countsAttribsRefusals()
    {
        QFETCH(QString, piece);
        QTEST(fix_progress::refusedEntry(piece), "entry");
    }

    void progressLineTexts_data()
    {
        using fix_progress::Progress;
        using fix_progress::Step;
        QTest::addColumn<int>("step");
        QTest::addColumn<DiskCheckReading>("check");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        const int check = int(Step::DiskCheck);
        QTest::newRow("NTFS stage and percent") << check << reading(2, 5, QString(), 40) << 0 << qint64(192000)
                                                << "Checking the disk: stage 2 of 5, 40 % (3:12)";
        QTest::newRow("NTFS stage, no percent yet") << check << reading(3, 5, QString(), -1) << 0 << qint64(5999)
                                                    << "Checking the disk: stage 3 of 5 (0:05)";
        QTest::newRow("stage count not known") << check << reading(2, 0, QString(), 7) << 0 << qint64(0)
                                               << "Checking the disk: stage 2, 7 % (0:00)";
        QTest::newRow("FAT phase") << check << reading(0, 5, QStringLiteral("files and folders"), 40) << 0
                                   << qint64(12000) << "Checking the disk: files and folders, 40 % (0:12)";
        QTest::newRow("past an hour") << check << reading(4, 5, QString(), 99) << 0 << qint64(3723000)
                                      << "Checking the disk: stage 4 of 5, 99 % (1:02:03)";
        QTest::newRow("showing files") << int(Step::ShowFiles) << DiskCheckReading() << 0 << qint64(20000)
                                       << "Showing hidden files... (0:20)";
        QTest::newRow("showing files, a refusal") << int(Step::ShowFiles) << DiskCheckReading() << 1 << qint64(21000)
                                                  << "Showing hidden files... 1 entry refused (0:21)";
        QTest::newRow("showing files, refusals") << int(Step::ShowFiles) << DiskCheckReading() << 2 << qint64(21000)
                                                 << "Showing hidden files... 2 entries refused (0:21)";
        QTest::newRow("marks") << int(Step::RestoreMarks) << DiskCheckReading() << 3 << qint64(21000)
                               << "Restoring system file marks: 3 of 12 (0:21)";
    }

    void progressLineTexts()
    {
        QFETCH(int, step);
        QFETCH(DiskCheckReading, check);
        QFETCH(int, count);
        QFETCH(qint64, elapsedMs);
        fix_progress::Progress progress;
        progress.step = fix_progress::Step(step);
        progress.diskCheck = check;
        progress.refusedEntries = count;
        progress.marksDone = count;
        progress.marksTotal = 12;
        QTEST(fix_progress::progressText(progress, elapsedMs), "text");
    }
};

QTEST_MAIN(TestFixProgress)
#include "tst_fix_progress.moc"
