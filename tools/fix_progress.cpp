#include "tools/fix_progress.h"

#include <QCoreApplication>
#include <QObject>
#include <QRegularExpression>

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(FileFixingProgress)
};
} // namespace

namespace fix_progress {

namespace {

// A percent as printed: 0 to 100, else nothing.
int percentOf(const QRegularExpressionMatch &match)
{
    if (!match.hasMatch())
        return -1;
    bool ok = false;
    const int value = match.captured(1).toInt(&ok);
    return ok && value >= 0 && value <= 100 ? value : -1;
}

int stageNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 1 && value <= 99 ? value : 0;
}

} // namespace

bool readDiskCheckPiece(const QString &piece, DiskCheckReading *reading)
{
    if (!reading)
        return false;
    static const QRegularExpression stageLine(QStringLiteral("^Stage\\s+(\\d+)\\s*:"));
    static const QRegularExpression stageOf(QStringLiteral("\\bstage\\s+(\\d+)\\s+of\\s+(\\d+)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression stagePercent(QStringLiteral("\\bStage:\\s*(\\d+)\\s*%"));
    static const QRegularExpression totalPercent(QStringLiteral("\\bTotal:\\s*(\\d+)\\s*%"));
    static const QRegularExpression percentComplete(QStringLiteral("^(\\d+) percent complete"));

    const QString line = piece.trimmed();
    const DiskCheckReading before = *reading;
    const auto startPhase = [reading](int stage, const QString &phase) {
        reading->stage = stage;
        reading->phase = phase;
        reading->percent = -1;
    };

    if (line.startsWith(QLatin1String("Progress:"))) {
        const int stage = percentOf(stagePercent.match(line));
        const int total = percentOf(totalPercent.match(line));
        if (reading->any() && stage >= 0)
            reading->percent = stage;
        if (total >= 0)
            reading->totalPercent = total;
    } else if (const QRegularExpressionMatch match = stageLine.match(line); match.hasMatch()) {
        if (const int stage = stageNumber(match.captured(1)))
            startPhase(stage, QString());
    } else if (const QRegularExpressionMatch of = stageOf.match(line); of.hasMatch()) {
        const int stage = stageNumber(of.captured(1));
        const int stages = stageNumber(of.captured(2));
        if (stage > 0 && stages >= stage) {
            if (stage != reading->stage || !reading->phase.isEmpty())
                startPhase(stage, QString());
            reading->stages = stages;
        }
    } else if (line.contains(QLatin1String("verifying files and folders"), Qt::CaseInsensitive)) {
        startPhase(0, Texts::tr("files and folders"));
    } else if (line.contains(QLatin1String("verifying free space"), Qt::CaseInsensitive)) {
        startPhase(0, Texts::tr("free space"));
    } else if (line == QLatin1String("File and folder verification is complete.")
               || line == QLatin1String("Free space verification is complete.")) {
        if (reading->any())
            reading->percent = 100;
    } else {
        const int percent = percentOf(percentComplete.match(line));
        if (percent >= 0 && reading->any())
            reading->percent = percent;
    }
    return *reading != before;
}

QString refusedEntry(const QString &attribPiece)
{
    static const QRegularExpression refusal(
        QStringLiteral("^(?:Access denied|Not resetting (?:hidden|system|read-only) file) - ([A-Za-z]:\\\\.*)$"));
    return refusal.match(attribPiece.trimmed()).captured(1);
}

QString elapsedText(qint64 elapsedMs)
{
    const qint64 seconds = qMax<qint64>(elapsedMs, 0) / 1000;
    const qint64 hours = seconds / 3600;
    const QString minutesSeconds = QStringLiteral("%1:%2")
                                       .arg(hours > 0 ? QStringLiteral("%1").arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                                      : QString::number(seconds / 60))
                                       .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(minutesSeconds) : minutesSeconds;
}

QString progressText(const Progress &progress, qint64 elapsedMs)
{
    const QString elapsed = elapsedText(elapsedMs);
    switch (progress.step) {
    case Step::ShowFiles:
        if (progress.refusedEntries == 1)
            return Texts::tr("Showing hidden files... 1 entry refused (%1)").arg(elapsed);
        if (progress.refusedEntries > 1)
            return Texts::tr("Showing hidden files... %1 entries refused (%2)")
                .arg(QString::number(progress.refusedEntries), elapsed);
        return Texts::tr("Showing hidden files... (%1)").arg(elapsed);
    case Step::RestoreMarks:
        return Texts::tr("Restoring system file marks: %1 of %2 (%3)")
            .arg(QString::number(progress.marksDone), QString::number(progress.marksTotal), elapsed);
    case Step::DiskCheck:
        break;
    }
    const DiskCheckReading &check = progress.diskCheck;
    QString where;
    if (check.stage > 0 && check.stages >= check.stage)
        where = Texts::tr("stage %1 of %2").arg(check.stage).arg(check.stages);
    else if (check.stage > 0)
        where = Texts::tr("stage %1").arg(check.stage);
    else
        where = check.phase;
    if (where.isEmpty())
        return Texts::tr("Checking the disk... (%1)").arg(elapsed);
    if (check.percent >= 0)
        return Texts::tr("Checking the disk: %1, %2 % (%3)").arg(where, QString::number(check.percent), elapsed);
    return Texts::tr("Checking the disk: %1 (%2)").arg(where, elapsed);
}

} // namespace fix_progress
