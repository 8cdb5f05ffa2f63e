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
class OutputCapture
{
public:
    static constexpr int kPieceBytes = 1023;

    // Called with each piece that may be a prompt (it holds a "?").
    explicit OutputCapture(std::function<void(const QString &piece)> promptPiece = {});

    // Takes everything that has arrived since the last call.
    void take(const char *data, qint64 size);

    const QString &text() const { return m_text; }
    QString takeText();

private:
    void appendPlain(const char *data, qint64 size);
    void appendPiece(const char *data, qint64 size);
    void makeRoom(qint64 moreChars);

    std::function<void(const QString &)> m_promptPiece;
    QString m_text;
};

// The prompt's answer for a piece of output: if `line` holds a "?", then a
// "(" and later a "/", the text between the "(" and the "/" plus CR LF;
// otherwise a null text.
QString PromptAnswer(const QString &line);
