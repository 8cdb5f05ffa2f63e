#include "session_table.h"

namespace nimbal {

SessionTable &SessionTable::instance()
{
    static SessionTable table;
    return table;
}

int SessionTable::open()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_sessions.size() >= kMaxOpenSessions)
        return 0;
    do {
        m_lastNumber = m_lastNumber == INT_MAX ? 1 : m_lastNumber + 1;
    } while (m_sessions.contains(m_lastNumber));
    m_sessions.insert(m_lastNumber, QList<EventPair>());
    return m_lastNumber;
}

bool SessionTable::add(int session, const EventPair &pair)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto found = m_sessions.find(session);
    if (found == m_sessions.end())
        return false;
    found->append(pair);
    return true;
}

bool SessionTable::close(int session, QList<EventPair> *pairs)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto found = m_sessions.find(session);
    if (found == m_sessions.end())
        return false;
    if (pairs)
        *pairs = *found;
    m_sessions.erase(found);
    return true;
}

} // namespace nimbal
