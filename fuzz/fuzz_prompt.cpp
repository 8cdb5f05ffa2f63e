// The prompt parser and the output bound: arbitrary output, in arbitrary
// arrivals, through the runner's capture and the prompt check on each
// piece, once without a bound worth the name and once with a small one.
#include "widgets/output_capture.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

struct Run
{
    QString text;
    QStringList answers;
    bool overflowed = false;
    qint64 kept = 0;
    bool refusedAfterOverflow = true;
};

Run capture(const char *bytes, size_t size, size_t step, qint64 limit)
{
    Run run;
    OutputCapture capture(
        [&run](const QString &piece) {
            const QString answer = PromptAnswer(piece);
            if (!answer.isNull())
                run.answers.append(answer);
        },
        limit);
    for (size_t at = 0; at < size; at += step) {
        const bool wasOverflowed = capture.overflowed();
        const bool took = capture.take(bytes + at, qint64(size - at < step ? size - at : step));
        if (wasOverflowed && took)
            run.refusedAfterOverflow = false;
        if (took == capture.overflowed())
            run.refusedAfterOverflow = false;
    }
    run.overflowed = capture.overflowed();
    run.kept = capture.keptBytes();
    run.text = capture.takeText();
    return run;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte picks where the arrivals are cut, the second the bound.
    const size_t step = size ? size_t(data[0]) * 17 + 1 : 1;
    const qint64 limit = size > 1 ? qint64(data[1]) * 13 : 0;
    const char *bytes = reinterpret_cast<const char *>(data);

    const Run whole = capture(bytes, size, step, OutputCapture::kDefaultLimitBytes);
    // Every byte becomes at most one character.
    if (whole.text.size() > qsizetype(size) || whole.overflowed || whole.kept != qint64(size))
        __builtin_trap();

    // With a bound: what the first `limit` bytes alone give, in the same
    // arrivals, and nothing of what came after them.
    const Run bounded = capture(bytes, size, step, limit);
    const size_t keptSize = qint64(size) > limit ? size_t(limit) : size;
    const Run expected = capture(bytes, keptSize, step, OutputCapture::kDefaultLimitBytes);
    if (bounded.overflowed != (qint64(size) > limit) || bounded.kept != qint64(keptSize)
        || !bounded.refusedAfterOverflow || !whole.refusedAfterOverflow)
        __builtin_trap();
    if (bounded.text != expected.text || bounded.answers != expected.answers)
        __builtin_trap();

    PromptAnswer(QString::fromLocal8Bit(bytes, int(size)));
    return 0;
}
