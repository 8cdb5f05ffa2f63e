#include "platform/process_tree.h"

#include "platform/win32/scoped_handle.h"

#include <QLoggingCategory>

#include <windows.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcTree, "orvane.platform.tree")

// The exit code QProcess::kill() gives a process, by which QProcess tells a
// killed child from one that ended by itself.
constexpr UINT kKilledExitCode = 0xf291;

// A job that ends every process in it when its last handle is closed, so
// that not even our own crash leaves the command's tree running.
bool makeKillOnCloseJob(win32::ScopedHandle *job)
{
    *job->receive() = ::CreateJobObjectW(nullptr, nullptr);
    if (!job->isValid())
        return false;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!::SetInformationJobObject(job->get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        job->reset();
        return false;
    }
    return true;
}

} // namespace

struct TreeProcess::Group
{
    win32::ScopedHandle job;
    // QProcess's own record of the child; filled by CreateProcess, owned and
    // closed by QProcess.
    PROCESS_INFORMATION *created = nullptr;
};

TreeProcess::TreeProcess(QObject *parent)
    : QProcess(parent)
    , m_group(new Group)
{
}

TreeProcess::~TreeProcess()
{
    // Closing the job (in Group's destructor) ends what is left in it.
}

void TreeProcess::startTree(const QString &program, const QStringList &arguments, OpenMode mode)
{
    m_group->job.reset();
    m_group->created = nullptr;
    // Created suspended, so that not one instruction of the child runs, and
    // nothing it starts escapes, before it is in the job.
    Group *group = m_group.get();
    setCreateProcessArgumentsModifier([group](CreateProcessArguments *arguments) {
        arguments->flags |= CREATE_SUSPENDED;
        group->created = arguments->processInformation;
    });
    start(program, arguments, mode);
    setCreateProcessArgumentsModifier(CreateProcessArgumentModifier());

    PROCESS_INFORMATION *created = group->created;
    group->created = nullptr;
    if (state() == NotRunning || !created || !created->hThread)
        return;
    if (!makeKillOnCloseJob(&group->job) || !::AssignProcessToJobObject(group->job.get(), created->hProcess)) {
        // Still run the command; it can then be ended only by itself.
        qCWarning(lcTree, "the command runs outside a job object (error %lu)", ::GetLastError());
        group->job.reset();
    }
    if (::ResumeThread(created->hThread) == DWORD(-1)) {
        qCWarning(lcTree, "cannot resume the command (error %lu)", ::GetLastError());
        kill();
    }
}

void TreeProcess::endTree()
{
    if (m_group->job.isValid()) {
        if (::TerminateJobObject(m_group->job.get(), kKilledExitCode))
            return;
        qCWarning(lcTree, "cannot end the command's job (error %lu)", ::GetLastError());
    }
    if (state() != NotRunning)
        kill();
}

// Only called on Unix.
void TreeProcess::setupChildProcess()
{
}

} // namespace platform
