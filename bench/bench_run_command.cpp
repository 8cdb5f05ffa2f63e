// How much the command runner's line-by-line capture (1024-byte line
// buffer, code page conversion, prompt check per line) costs against
// reading the same child's output raw in one piece. Prints the ratio of
// the medians of several rounds, both measured in this run.
#include "widgets/run_command.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString seq = QStandardPaths::findExecutable(QStringLiteral("seq"));
    if (seq.isEmpty()) {
        std::fprintf(stderr, "needs seq\n");
        return 1;
    }
    const int lines = argc > 1 ? std::atoi(argv[1]) : 200000;
    const QByteArray commandLine = (seq + QStringLiteral(" %1").arg(lines)).toLocal8Bit();

    std::vector<qint64> raw, captured;
    int capturedSize = 0;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(seq, {QString::number(lines)});
        process.waitForFinished(60000);
        const QString text = QString::fromLocal8Bit(process.readAll());
        raw.push_back(timer.nsecsElapsed());

        timer.restart();
        capturedSize = RunCommand(commandLine.constData()).size();
        captured.push_back(timer.nsecsElapsed());
        if (capturedSize != text.size()) {
            std::fprintf(stderr, "captured %d characters, raw read %d\n", capturedSize, int(text.size()));
            return 1;
        }
    }
    const double ratio = double(median(captured)) / double(median(raw));
    std::printf("RunCommand capture of %d lines: %.1f ms, raw read %.1f ms, ratio %.2f\n", lines,
                median(captured) / 1e6, median(raw) / 1e6, ratio);
    return 0;
}
