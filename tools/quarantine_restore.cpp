#include "tools/quarantine_restore.h"

#include "tools/page_parts.h"
#include "tools/text_columns.h"
#include "widgets/message_box.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QThread>

#include <memory>

namespace {
struct PageText
{
    Q_DECLARE_TR_FUNCTIONS(VirusCleanup)
};
struct ResultText
{
    Q_DECLARE_TR_FUNCTIONS(VirusCleanupResult)
};
} // namespace

namespace virus_cleanup {

using text_columns::columns;
using text_columns::isWide;

namespace {

constexpr int kLineWidth = 40;
constexpr int kMostLines = 3;

// "3 shortcuts, 1 script and autorun.inf"
QString movedParts(const Result &result)
{
    QStringList parts;
    if (result.shortcuts > 0)
        parts.append(ResultText::tr("%n shortcut(s)", nullptr, result.shortcuts));
    if (result.scripts > 0)
        parts.append(ResultText::tr("%n script(s)", nullptr, result.scripts));
    if (result.programs > 0)
        parts.append(ResultText::tr("%n program(s)", nullptr, result.programs));
    if (result.autoruns > 0)
        parts.append(QStringLiteral("autorun.inf"));
    const QString last = parts.takeLast();
    return parts.isEmpty() ? last : parts.join(ResultText::tr(", ")) + ResultText::tr(" and ") + last;
}

QString elided(const QString &text, int width)
{
    return text.size() <= width ? text : text.left(width - 3) + QStringLiteral("...");
}

} // namespace

namespace {

// The pieces a line may break between: words, and single wide characters
// (with a closing punctuation mark kept on the character before it).
QStringList breakablePieces(const QString &word)
{
    QStringList pieces;
    QString piece;
    // 、。，：；！？）
    static const QString closingMarks = QStringLiteral("\u3001\u3002\uFF0C\uFF1A\uFF1B\uFF01\uFF1F\uFF09");
    for (const QChar c : word) {
        const bool closing = closingMarks.contains(c);
        if (!piece.isEmpty() && isWide(c) && !closing) {
            pieces.append(piece);
            piece.clear();
        }
        piece += c;
    }
    if (!piece.isEmpty())
        pieces.append(piece);
    return pieces;
}

} // namespace

QStringList wrapped(const QString &text, int width)
{
    QStringList lines;
    QString line;
    int lineColumns = 0;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool glued = false; // the next piece continues a word without a blank
        for (const QString &piece : breakablePieces(word)) {
            const int gap = line.isEmpty() || glued ? 0 : 1;
            if (!line.isEmpty() && lineColumns + gap + columns(piece) > width) {
                lines.append(line);
                line.clear();
                lineColumns = 0;
            } else if (gap) {
                line += QLatin1Char(' ');
                lineColumns += 1;
            }
            line += piece;
            lineColumns += columns(piece);
            glued = true;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QString doneMessage(const Result &result, bool filesShown)
{
    const int moved = result.moved();
    if (moved == 0 && result.blankFolder.isEmpty())
        return QString();
    // Where the files are comes first: a blank name is hard to find.
    QString where;
    if (!result.blankFolder.isEmpty())
        where = ResultText::tr("Your files are in the folder with a blank name in %1\\.").arg(result.blankFolder.left(2));
    else if (filesShown)
        where = ResultText::tr("Your files are visible again.");
    if (moved == 0)
        return wrapped(where).join(QLatin1Char('\n'));

    //: %1 lists what was moved: "3 shortcuts, 1 script and autorun.inf".
    const QString moving = ResultText::tr("%1 left by a virus were moved to quarantine.", nullptr, moved);
    const QString inShort = ResultText::tr("%n item(s) left by a virus were moved to quarantine.", nullptr, moved);
    // A short first sentence keeps a line of its own; a long one runs on.
    const auto compose = [&](const QString &movedText) {
        if (where.isEmpty())
            return wrapped(movedText);
        if (columns(where) <= kLineWidth && result.blankFolder.isEmpty())
            return QStringList{where} + wrapped(movedText);
        return wrapped(where + QLatin1Char(' ') + movedText);
    };
    QStringList lines = compose(moving.arg(movedParts(result)));
    if (lines.size() > kMostLines)
        lines = compose(inShort);
    if (lines.size() > kMostLines)
        lines = wrapped(where);
    return lines.join(QLatin1Char('\n'));
}

QString failureLine(const Result &result)
{
    switch (result.status) {
    case Status::DriveReadOnly:
        return ResultText::tr("Nothing was moved: drive is read-only.");
    case Status::NotAllMoved:
        return ResultText::tr("Some virus files could not be moved.");
    case Status::NothingFound:
    case Status::Moved:
        break;
    }
    return QString();
}

QString restoreMessage(const RestoreResult &result)
{
    switch (result.status) {
    case RestoreStatus::Restored:
        return ResultText::tr("%n file(s) are back where they were.", nullptr, result.restored.size());
    case RestoreStatus::Occupied: {
        QStringList lines{ResultText::tr("Nothing was put back: something now"),
                          ResultText::tr("stands at %1").arg(elided(result.occupied.first(), kLineWidth - 9))};
        if (result.occupied.size() > 1)
            lines.append(ResultText::tr("and at %1 more places.").arg(result.occupied.size() - 1));
        return lines.join(QLatin1Char('\n'));
    }
    case RestoreStatus::Damaged:
        return ResultText::tr("The quarantined files do not match\ntheir record: nothing was put back.");
    case RestoreStatus::NotWritten:
        break;
    }
    QString message = ResultText::tr("The drive is not there or refuses\nwriting. Insert it and try again.");
    if (!result.restored.isEmpty())
        message += QLatin1Char('\n') + ResultText::tr("%n file(s) were put back.", nullptr, result.restored.size());
    return message;
}

QString setLabel(const QuarantineSet &set)
{
    const int count = set.originalPaths.size();
    return QStringLiteral("%1 - %2 - %3")
        .arg(set.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), set.drive,
             PageText::tr("%n file(s)", nullptr, count));
}

} // namespace virus_cleanup

namespace {

const char kRestoreWindow[] = "FixingCompleted";

} // namespace

CQuarantineRestore::CQuarantineRestore(QWidget *page)
    : QObject(page)
    , m_page(page)
{
    m_button = new QPushButton(PageText::tr("Restore..."));
    m_button->setFlat(true);
    m_button->setCursor(Qt::PointingHandCursor);
    // A link-like entry, not a second action button beside "Fix".
    m_button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: #1b9cff;"
                                           " font-size: 14px; text-decoration: underline; padding: 0px; }"));
    connect(m_button, SIGNAL(clicked()), this, SLOT(slotChoose()));
}

QPushButton *CQuarantineRestore::button() const
{
    return m_button;
}

void CQuarantineRestore::setPageBusy(bool busy)
{
    m_pageBusy = busy;
    if (m_button)
        m_button->setEnabled(!m_pageBusy && !m_restoring);
}

void CQuarantineRestore::slotChoose()
{
    if (!m_page || !m_button)
        return;
    const QList<virus_cleanup::QuarantineSet> sets = virus_cleanup::listSets(virus_cleanup::quarantineRoot());
    if (sets.isEmpty()) {
        page_parts::execFailureDialog(m_page, m_resultBox, kRestoreWindow, ResultText::tr("Nothing to Restore"),
                                      ResultText::tr("The quarantine holds no files."));
        return;
    }
    QStringList labels;
    for (const virus_cleanup::QuarantineSet &set : sets)
        labels.append(virus_cleanup::setLabel(set));
    bool chosen = false;
    const QString label = QInputDialog::getItem(m_page, PageText::tr("Restore"),
                                                PageText::tr("Put back the files moved to quarantine on:"), labels, 0,
                                                false, &chosen);
    const int index = labels.indexOf(label);
    if (!chosen || index < 0 || !m_button)
        return;

    m_restoring = true;
    m_button->setEnabled(false);
    const QString folder = sets.at(index).folder;
    // The result lives as long as the thread needs it, even past the page.
    auto result = std::make_shared<virus_cleanup::RestoreResult>();
    QThread *worker = QThread::create([result, folder] { *result = virus_cleanup::restoreSet(folder); });
    connect(worker, &QThread::finished, this, [this, result] {
        m_result = *result;
        slotRestored();
    });
    connect(worker, SIGNAL(finished()), worker, SLOT(deleteLater()));
    worker->start();
}

void CQuarantineRestore::slotRestored()
{
    m_restoring = false;
    setPageBusy(m_pageBusy);
    if (!m_page)
        return;
    QString title = ResultText::tr("Nothing Restored");
    if (m_result.status == virus_cleanup::RestoreStatus::Restored)
        title = ResultText::tr("Restore Completed");
    else if (!m_result.restored.isEmpty())
        title = ResultText::tr("Restore Not Completed");
    page_parts::execFailureDialog(m_page, m_resultBox, kRestoreWindow, title,
                                  virus_cleanup::restoreMessage(m_result));
}
