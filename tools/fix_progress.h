#pragma once

#include <QString>

#include <functional>

// What a File Fixing press shows while it runs: chkdsk's stage and percent
// read from its output piece by piece, then the attribute reset's count.
// Plain values, made on the worker and shown on the interface thread.
namespace fix_progress {

// What chkdsk has said of its progress so far.
struct DiskCheckReading
{
    int stage = 0;         // NTFS stage, from 1; 0 before the first and on FAT
    int stages = 0;        // how many stages the check has; 0 when not known
    QString phase;         // FAT: "files and folders" or "free space"
    int percent = -1;      // of the current stage or phase; -1 until printed
    int totalPercent = -1; // of the whole check, where printed; -1 otherwise

    bool any() const { return stage > 0 || !phase.isEmpty(); }
    bool operator==(const DiskCheckReading &other) const
    {
        return stage == other.stage && stages == other.stages && phase == other.phase && percent == other.percent
            && totalPercent == other.totalPercent;
    }
    bool operator!=(const DiskCheckReading &other) const { return !(*this == other); }
};

// Reads one piece of chkdsk's output (a console line, or one CR-ended
// rewrite of its percent line) into `reading`: the NTFS stage lines
// ("Stage 2: Examining file name linkage ...", and the older "CHKDSK is
// verifying indexes (stage 2 of 5)..."), the percent lines ("Progress: 1 of
// 8 done; Stage:  12%; Total:  40%; ETA: ..." and the older "12 percent
// complete."), and FAT's phases ("Windows is verifying files and
// folders...", "Windows is verifying free space..."). Other lines leave it
// as it is. True when the reading changed.
bool readDiskCheckPiece(const QString &piece, DiskCheckReading *reading);

// The entry a line of attrib's names as not changed ("Access denied -
// E:\...", "Not resetting system file - E:\..."); empty for other lines.
QString refusedEntry(const QString &attribPiece);

enum class Step { DiskCheck, ShowFiles, RestoreMarks };

struct Progress
{
    Step step = Step::DiskCheck;
    DiskCheckReading diskCheck;
    int refusedEntries = 0; // ShowFiles: entries attrib named as not changed so far
    int marksDone = 0;      // RestoreMarks: entries handled so far, of marksTotal
    int marksTotal = 0;
};

// Called on the worker thread; the page posts it on to the interface thread.
using Report = std::function<void(const Progress &progress)>;

// The progress line: "Checking the disk: stage 2 of 5, 40 % (3:12)",
// "Checking the disk: files and folders, 40 % (0:12)", "Showing hidden
// files... (0:20)", "Restoring system file marks: 3 of 12 (0:21)".
QString progressText(const Progress &progress, qint64 elapsedMs);

// "0:07", "12:34", "1:02:03".
QString elapsedText(qint64 elapsedMs);

} // namespace fix_progress
