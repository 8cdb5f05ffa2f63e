#include "platform/process_tree.h"

#include <QLoggingCategory>

#include <cerrno>
#include <cstring>

#include <signal.h>
#include <unistd.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcTree, "orvane.platform.tree")

} // namespace

// The group's id is the child's process id, kept from the start: QProcess
// forgets the id once it has collected the child, but the group lives on
// while anything the child started is still in it.
struct TreeProcess::Group
{
    qint64 id = 0;
};

TreeProcess::TreeProcess(QObject *parent)
    : QProcess(parent)
    , m_group(new Group)
{
}

TreeProcess::~TreeProcess()
{
    // As the job object does on Windows: nothing the command started
    // outlives the runner's hold on it.
    endTree();
}

void TreeProcess::startTree(const QString &program, const QStringList &arguments, OpenMode mode)
{
    m_group->id = 0;
    start(program, arguments, mode);
    if (state() == NotRunning)
        return;
    m_group->id = processId();
    // The child makes its group itself; doing it here as well closes the
    // moment before it has, in which a kill of the group would miss it. Once
    // the child runs its program this fails, harmlessly.
    ::setpgid(pid_t(m_group->id), pid_t(m_group->id));
}

void TreeProcess::endTree()
{
    if (m_group->id <= 0)
        return;
    if (::killpg(pid_t(m_group->id), SIGKILL) != 0 && errno != ESRCH)
        qCWarning(lcTree, "cannot end process group %lld: %s", m_group->id, std::strerror(errno));
    // Once empty, the group's number may be given to another process.
    if (state() == NotRunning)
        m_group->id = 0;
}

// In the child, between fork and exec.
void TreeProcess::setupChildProcess()
{
    ::setpgid(0, 0);
}

} // namespace platform
