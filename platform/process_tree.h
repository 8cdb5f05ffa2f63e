#pragma once

#include <QProcess>

#include <memory>

namespace platform {

// A child process whose whole tree can be ended at once: whatever the child
// starts stays with it. Linux: the child leads a process group of its own.
// Windows: the child joins a job object before it runs its first
// instruction, and the job ends what is left in it when this object goes.
class TreeProcess : public QProcess
{
public:
    explicit TreeProcess(QObject *parent = nullptr);
    ~TreeProcess() override;

    // QProcess::start, with the child placed in its group before it runs.
    // Use this, not start(): on Windows the child is created suspended and
    // only this lets it run.
    void startTree(const QString &program, const QStringList &arguments, OpenMode mode = ReadWrite);

    // Kills the child and everything in its group that still runs. Safe
    // after the child has ended (it then ends what the child left behind)
    // and when nothing was started.
    void endTree();

protected:
    void setupChildProcess() override;

private:
    struct Group;
    std::unique_ptr<Group> m_group;
};

} // namespace platform
