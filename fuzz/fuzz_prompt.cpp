// The prompt parser: arbitrary output, in arbitrary arrivals, through the
// runner's capture and the prompt check on each piece.
#include "widgets/output_capture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte picks where the arrivals are cut.
    const size_t step = size ? size_t(data[0]) * 17 + 1 : 1;
    const char *bytes = reinterpret_cast<const char *>(data);
    int answers = 0;
    OutputCapture capture([&answers](const QString &piece) {
        const QString answer = PromptAnswer(piece);
        if (!answer.isNull())
            ++answers;
    });
    for (size_t at = 0; at < size; at += step)
        capture.take(bytes + at, qint64(size - at < step ? size - at : step));
    // Every byte becomes at most one character.
    if (capture.text().size() > qsizetype(size))
        __builtin_trap();
    PromptAnswer(QString::fromLocal8Bit(bytes, int(size)));
    return 0;
}
