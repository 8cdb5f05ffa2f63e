#pragma once

#include "kit/console.h"

#include <QtGlobal>

namespace sim {

// chkdsk's progress as the real one shows it on a console: one line,
// rewritten in place with CR as the work goes on, then blanked (spaces and
// a CR) before the next line of the report. A run's length (the fault
// switch "chkdskDurationMs") is spread evenly over its stages, ten steps a
// stage.
class CheckProgress
{
public:
    CheckProgress(Console &console, int durationMs, int stages);

    // NTFS since Windows 8, within stage `stage` of `stages`:
    // "Progress: 128 of 256 done; Stage:  50%; Total:  30%; ETA:   0:00:07 ..."
    void ntfsStage(int stage, quint64 items);
    // FAT32: "50 percent completed."
    void fatPhase();

    static constexpr int kSteps = 10;

private:
    void rewrite(const QString &text);
    void blank();
    void pause();

    Console &m_console;
    int m_durationMs;
    int m_stages;
    int m_longest = 0;
};

} // namespace sim
