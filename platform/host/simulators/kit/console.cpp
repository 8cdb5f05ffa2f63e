#include "kit/console.h"

#include <cerrno>

#include <unistd.h>

namespace sim {

void Console::write(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(1, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += written;
    }
}

void Console::line(const QString &text)
{
    write(text + QStringLiteral("\r\n"));
}

QString Console::readLine()
{
    QByteArray bytes;
    char c = 0;
    for (;;) {
        const ssize_t got = ::read(0, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        m_input.append(c);
        if (c == '\n')
            break;
        bytes.append(c);
    }
    while (bytes.endsWith('\r'))
        bytes.chop(1);
    return QString::fromLocal8Bit(bytes);
}

} // namespace sim
