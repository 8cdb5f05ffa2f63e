#pragma once

#include "support/dialog_answerer.h"
#include "widgets/wait_button.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// Shared by the tool page suites: fixture machine edits, the inventory, the
// command log and pressing a page's button as a user does.
namespace page_test {

QJsonObject disk(int number, int bus);
QJsonObject volume(const QString &root, const QString &label, int diskNumber, const QString &folder);
// Replaces the fixture's disks and volumes (each volume's folder is created).
void setDrives(const QString &machineFolder, const QList<QJsonObject> &disks, const QList<QJsonObject> &volumes);
// Changes one disk's entry in machine.json.
void setDiskFlag(int number, const QString &flag, bool value);
void setWriteProtectPolicy(quint32 value);
// Writes a REG_DWORD under HKEY_LOCAL_MACHINE, making the key when missing.
void setMachineDword(const QString &key, const QString &name, quint32 value);

// Returns once a page made just before has run its first fill, which it
// schedules 1 ms after its construction.
void waitForFirstFill();

// Rescans the drive inventory, as the splash does.
void rescanDrives();

QStringList items(QComboBox *comboBox);
// The page's "Operation is in progress..." line.
QLabel *progressLine(QWidget *page);
// The same line found by its name, whatever it shows: a page may show its
// own progress in it while an operation runs.
QLabel *progressLineByName(QWidget *page);
// The command lines of the machine's command log, in order.
QStringList loggedCommands();
// The events without the USB inventory reports that every rescan sends.
QList<QJsonObject> withoutUsbReports(const QList<QJsonObject> &events);
// Releases the mouse on the button: runs the whole operation and its result.
void press(CWaitButton *button);
// The one result box of a press that found another operation running:
// "Another Operation Running", its message whole, and "OK". A description
// of what differs; empty when it is that box.
QString busyBoxProblem(const QList<DialogAnswerer::Seen> &dialogs);

// A tool page inside a window, as the main window holds it, with the
// widgets a test reaches for.
template <class PageWidget>
struct PageInWindow
{
    QWidget window;
    PageWidget *page = new PageWidget(&window);

    QComboBox *comboBox() const { return page->template findChild<QComboBox *>(); }
    CWaitButton *button() const { return page->template findChild<CWaitButton *>(); }
    QString caption() const { return button()->text(); }
    QLabel *progressLine() const { return page_test::progressLine(page); }
};

} // namespace page_test
