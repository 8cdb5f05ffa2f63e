#pragma once

#include "event_line.h"

#include <QHash>

#include <climits>

#include <mutex>

namespace nimbal {

// The open sessions of the process; any thread may use it.
class SessionTable
{
public:
    // A cap, so a caller that never closes its sessions cannot grow the
    // table without end.
    static constexpr int kMaxOpenSessions = 1024;

    static SessionTable &instance();

    int open();
    bool add(int session, const EventPair &pair);
    // Removes the session and hands out its pairs; false when unknown.
    bool close(int session, QList<EventPair> *pairs);

private:
    std::mutex m_mutex;
    QHash<int, QList<EventPair>> m_sessions;
    int m_lastNumber = 0;
};

} // namespace nimbal
