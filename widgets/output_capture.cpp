#include "widgets/output_capture.h"

#include <cstring>
#include <limits>

namespace {

// A NUL byte ends a piece's text and a byte of 0x80 or more needs the code
// page: either way the piece takes the exact, slower conversion. Eight bytes
// at a time: a byte from 0x01 to 0x7f minus one keeps its top bit clear, and
// so does the byte itself; 0x00 borrows and 0x80 and above have it set.
bool isPlainAscii(const char *data, qint64 size)
{
    constexpr quint64 kOnes = 0x0101010101010101ull;
    constexpr quint64 kTops = 0x8080808080808080ull;
    quint64 unusual = 0;
    qint64 i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        unusual |= (word - kOnes) | word;
    }
    for (; i < size; ++i) {
        const quint64 byte = static_cast<unsigned char>(data[i]);
        unusual |= (byte - 1) | byte;
    }
    return (unusual & kTops) == 0;
}

// Where the piece that starts at `from` ends: after its "\n", after 1023
// bytes, or at the end of what has arrived.
const char *pieceEnd(const char *from, const char *end)
{
    const qint64 room = qMin<qint64>(OutputCapture::kPieceBytes, end - from);
    const void *newline = std::memchr(from, '\n', size_t(room));
    return newline ? static_cast<const char *>(newline) + 1 : from + room;
}

} // namespace

OutputCapture::OutputCapture(std::function<void(const QString &)> promptPiece, qint64 limitBytes)
    : m_promptPiece(std::move(promptPiece))
    , m_limitBytes(qMax<qint64>(limitBytes, 0))
{
}

bool OutputCapture::take(const char *data, qint64 size)
{
    if (m_overflowed)
        return false;
    if (size <= 0)
        return true;
    const qint64 room = m_limitBytes - m_keptBytes;
    if (size > room) {
        // The kept part is cut where the limit falls, as if that were all
        // that arrived.
        takeWithin(data, room);
        m_overflowed = true;
        return false;
    }
    takeWithin(data, size);
    return true;
}

void OutputCapture::takeWithin(const char *data, qint64 size)
{
    if (size <= 0)
        return;
    m_keptBytes += size;
    const bool plain = isPlainAscii(data, size);
    const bool maybePrompt = m_promptPiece && std::memchr(data, '?', size_t(size));
    if (plain && !maybePrompt) {
        // Piece boundaries change nothing in plain ASCII without prompts.
        appendPlain(data, size);
        return;
    }
    const char *end = data + size;
    const char *plainRun = data; // start of pieces not yet appended
    for (const char *piece = data; piece < end;) {
        const char *next = pieceEnd(piece, end);
        const qint64 length = next - piece;
        const bool hasQuestion = m_promptPiece && std::memchr(piece, '?', size_t(length));
        if (plain || isPlainAscii(piece, length)) {
            if (hasQuestion) {
                appendPlain(plainRun, next - plainRun);
                plainRun = next;
                m_promptPiece(QString::fromLatin1(piece, int(length)));
            }
        } else {
            appendPlain(plainRun, piece - plainRun);
            appendPiece(piece, length);
            plainRun = next;
        }
        piece = next;
    }
    appendPlain(plainRun, end - plainRun);
}

QString OutputCapture::takeText()
{
    QString text;
    text.swap(m_text);
    return text;
}

void OutputCapture::appendPlain(const char *data, qint64 size)
{
    if (size <= 0)
        return;
    makeRoom(size);
    m_text.append(QLatin1String(data, int(size)));
}

void OutputCapture::appendPiece(const char *data, qint64 size)
{
    const void *nul = std::memchr(data, '\0', size_t(size));
    const qint64 textBytes = nul ? static_cast<const char *>(nul) - data : size;
    const QString piece = QString::fromLocal8Bit(data, int(textBytes));
    makeRoom(piece.size());
    m_text.append(piece);
    if (m_promptPiece && piece.contains(QLatin1Char('?')))
        m_promptPiece(piece);
}

void OutputCapture::makeRoom(qint64 moreChars)
{
    const qint64 needed = qint64(m_text.size()) + moreChars;
    if (needed <= m_text.capacity())
        return;
    // Growing by a sixteenth keeps the unused tail small; the large blocks
    // are moved by the allocator without copying.
    // Every kept byte gives at most one character, so the limit bounds the
    // room the text may ever need.
    const qint64 grown = qMin(qMax(needed, qint64(m_text.capacity()) + qint64(m_text.capacity()) / 16 + 4096),
                              qMax(needed, m_limitBytes));
    m_text.reserve(int(qMin<qint64>(grown, std::numeric_limits<int>::max() - 64)));
}

QString PromptAnswer(const QString &line)
{
    if (!line.contains(QLatin1Char('?')))
        return {};
    const int open = line.indexOf(QLatin1Char('('));
    if (open < 0)
        return {};
    const int slash = line.indexOf(QLatin1Char('/'), open + 1);
    if (slash < 0)
        return {};
    return line.mid(open + 1, slash - open - 1) + QStringLiteral("\r\n");
}
