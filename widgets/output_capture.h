#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Turns a command's output, as it arrives, into the runner's text. The
// bytes are cut into the pieces a 1024-byte line buffer takes from what has
// arrived (a line with its "\n", a longer line in parts of 1023 bytes, the
// arrived part of an unfinished line); each piece is converted from the
// local 8-bit code page up to its first NUL byte. Plain ASCII is widened a
// whole block at a time, and the text grows by a sixteenth, not by doubling.
// Only the first `limitBytes` bytes are kept: past them the capture takes
// nothing more and says it overflowed, so endless output cannot use up the
// memory.
class OutputCapture
{
public:
    static constexpr int kPieceBytes = 1023;
    static constexpr qint64 kDefaultLimitBytes = 16 * 1024 * 1024;

    // Called with each piece that may be a prompt (it holds a "?").
    explicit OutputCapture(std::function<void(const QString &piece)> promptPiece = {},
                           qint64 limitBytes = kDefaultLimitBytes);

    // Takes everything that has arrived since the last call, as far as the
    // limit allows. False once output past the limit has arrived.
    bool take(const char *data, qint64 size);

    // Output arrived past the limit; what was kept ends at the limit.
    bool overflowed() const { return m_overflowed; }
    qint64 keptBytes() const { return m_keptBytes; }

    const QString &text() const { return m_text; }
    QString takeText();

private:
    void appendPlain(const char *data, qint64 size);
    void appendPiece(const char *data, qint64 size);
    void takeWithin(const char *data, qint64 size);
    void makeRoom(qint64 moreChars);

    std::function<void(const QString &)> m_promptPiece;
    QString m_text;
    qint64 m_limitBytes;
    qint64 m_keptBytes = 0;
    bool m_overflowed = false;
};

// The prompt's answer for a piece of output: if `line` holds a "?", then a
// "(" and later a "/", the text between the "(" and the "/" plus CR LF;
// otherwise a null text.
QString PromptAnswer(const QString &line);
