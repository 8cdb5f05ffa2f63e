#pragma once

#include <QByteArray>
#include <QString>

namespace sim {

// The console of a simulated command: output in the local 8-bit code page
// with the CR LF line ends of a Windows console, written at once (a prompt
// must reach the reader before we wait for its answer), and input read
// line by line and kept for the command log.
class Console
{
public:
    void write(const QString &text);
    void line(const QString &text = QString());

    // One line of input without its line end; empty at the end of input.
    QString readLine();
    // Everything read so far, as it arrived.
    QByteArray input() const { return m_input; }

private:
    QByteArray m_input;
};

} // namespace sim
