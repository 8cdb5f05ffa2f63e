#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>

class CMessageBox;
class QComboBox;
class QLabel;
class QWidget;

// What the three tool pages share besides their drive lists: the progress
// line, the result dialogs, the "View" action, and the rule that the drive
// list is not reloaded under a running operation.
namespace page_parts {

// A label of a page's text, with its own small style sheet.
QLabel *newTextLabel(const QString &text, const char *styleSheet, bool wordWrap);

// "Operation is in progress. Please wait a moment...", hidden; named
// "progressLine".
QLabel *newProgressLine();
// Its text, for a page that shows its own progress in it meanwhile.
QString progressLineText();

// A new result dialog of a page, with the page as parent, kept in
// `resultMessageBox` in place of the previous one (which goes): its mode (0
// success and "OK", 1 info and "OK", 2 success and "View"), the statistics
// window its own clicks are reported under, and its texts. The caller
// connects it and runs it.
CMessageBox *newResultDialog(QWidget *page, QPointer<CMessageBox> &resultMessageBox, int mode,
                             const QByteArray &statisticsWindow, const QString &title, const QString &message);

// The result of an operation that did what it should: "Operation
// Completed" with "View", which calls `viewSlot` of the page. Runs modally.
void execCompletedDialog(QWidget *page, QPointer<CMessageBox> &resultMessageBox, const QByteArray &statisticsWindow,
                         const char *viewSlot);
// What did not work, and what to try: mode 1 with "OK". Runs modally.
void execFailureDialog(QWidget *page, QPointer<CMessageBox> &resultMessageBox, const QByteArray &statisticsWindow,
                       const QString &title, const QString &message);

// The failure box of an operation that found another one running on this PC
// (from the window or the console program): nothing was done. Runs modally.
void execBusyDialog(QWidget *page, QPointer<CMessageBox> &resultMessageBox, const QByteArray &statisticsWindow);
QString busyTitle();
QString busyMessage();

// "View": reports "Click_View" under `statisticsWindow`, finds the drive of
// the list's current item again and opens it in the shell.
void viewDrive(const char *statisticsWindow, const QComboBox *driveList);

} // namespace page_parts

// The span of one operation of a page, from the moment its values are taken
// to the end of its result: a drive list reload asked for meanwhile is held
// back until then, so the page is never re-probed under a running operation.
class OperationSpan
{
public:
    void begin() { m_running = true; }
    // Ends the span; true when a reload was held back and is now due.
    bool end()
    {
        m_running = false;
        const bool due = m_reloadHeldBack;
        m_reloadHeldBack = false;
        return due;
    }
    // True (and remembered) when a reload must wait for the end.
    bool holdBackReload()
    {
        m_reloadHeldBack = m_running;
        return m_running;
    }

private:
    bool m_running = false;
    bool m_reloadHeldBack = false;
};
