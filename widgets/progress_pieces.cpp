#include "widgets/progress_pieces.h"

ProgressPieces::ProgressPieces(Callback callback)
    : m_callback(std::move(callback))
{
}

void ProgressPieces::take(const char *data, qint64 size)
{
    if (!m_callback || size <= 0)
        return;
    const char *end = data + size;
    const char *from = data;
    while (from < end) {
        const char *at = from;
        while (at < end && *at != '\r' && *at != '\n')
            ++at;
        gather(from, at - from);
        if (at == end)
            break;
        finish();
        from = at + 1;
    }
}

void ProgressPieces::finish()
{
    if (m_callback && !m_unfinished.isEmpty())
        m_callback(QString::fromLocal8Bit(m_unfinished));
    m_unfinished.clear();
}

void ProgressPieces::gather(const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 part = qMin<qint64>(kMostBytes - m_unfinished.size(), size);
        m_unfinished.append(data, int(part));
        data += part;
        size -= part;
        if (m_unfinished.size() >= kMostBytes)
            finish();
    }
}
