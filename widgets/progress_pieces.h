#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Cuts a command's output, as it arrives, into the pieces a console shows
// one after another: each ends at a CR or an LF. A tool that reports its
// progress rewrites one console line in place with CR, so every rewrite is a
// piece of its own. A piece split over two reads is joined first; the line
// ends and the empty pieces between CR and LF are not handed on. A piece
// that grows past kMostBytes without an end is handed on in parts, so no
// output can make it grow without bound.
class ProgressPieces
{
public:
    using Callback = std::function<void(const QString &piece)>;
    static constexpr int kMostBytes = 1023;

    explicit ProgressPieces(Callback callback);

    void take(const char *data, qint64 size);
    // Hands on what is left of a last piece that has no end.
    void finish();

private:
    void gather(const char *data, qint64 size);

    Callback m_callback;
    QByteArray m_unfinished;
};
