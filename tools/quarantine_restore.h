#pragma once

#include "tools/virus_cleanup.h"

#include <QObject>
#include <QPointer>
#include <QString>

class CMessageBox;
class QPushButton;
class QWidget;

// The words the File Fixing page says about the clean-up, at most three
// lines of 40 characters each, as its fixed-size result box shows them.
namespace virus_cleanup {

// After a press that did its job: what was moved and, when the virus's
// folder has a blank name, where the files are; empty when there is
// nothing to say beyond the usual text.
QString doneMessage(const Result &result, bool filesShown);
// One line for a failure message, empty when the clean-up did its job.
QString failureLine(const Result &result);
// What a restore did, as the box shows it.
QString restoreMessage(const RestoreResult &result);
// One list entry of a quarantine set: "2026-12-13 08:45 - E: - 4 files".
QString setLabel(const QuarantineSet &set);
// Lines of at most `width` characters, broken at blanks.
QStringList wrapped(const QString &text, int width = 40);

} // namespace virus_cleanup

// The page's "Restore..." entry: lists the quarantine sets, puts the chosen
// one back on a thread of its own and shows what came of it.
class CQuarantineRestore : public QObject
{
    Q_OBJECT
public:
    explicit CQuarantineRestore(QWidget *page);
    QPushButton *button() const;
    // The page's own operation runs: no restore meanwhile.
    void setPageBusy(bool busy);

private slots:
    void slotChoose();
    void slotRestored();

private:
    QPointer<QWidget> m_page;
    QPointer<QPushButton> m_button;
    QPointer<CMessageBox> m_resultBox;
    virus_cleanup::RestoreResult m_result; // written by the thread, read after it ended
    bool m_restoring = false;
    bool m_pageBusy = false;
};
