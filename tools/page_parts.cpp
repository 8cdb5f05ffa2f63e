#include "tools/page_parts.h"

#include "platform/shell.h"
#include "stats/statistics.h"
#include "tools/drive_items.h"
#include "widgets/message_box.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

namespace {
struct PageText
{
    Q_DECLARE_TR_FUNCTIONS(ToolPage)
};
struct ResultText
{
    Q_DECLARE_TR_FUNCTIONS(ToolPageResult)
};
} // namespace

namespace page_parts {

QLabel *newTextLabel(const QString &text, const char *styleSheet, bool wordWrap)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QLatin1String(styleSheet));
    label->setWordWrap(wordWrap);
    return label;
}

QString progressLineText()
{
    return PageText::tr("Operation is in progress. Please wait a moment...");
}

QLabel *newProgressLine()
{
    QLabel *label = newTextLabel(progressLineText(), "font-size:14px; color:#1b9cff;", false);
    // Found by name: a page may show its own progress in it.
    label->setObjectName(QStringLiteral("progressLine"));
    label->hide();
    return label;
}

CMessageBox *newResultDialog(QWidget *page, QPointer<CMessageBox> &resultMessageBox, int mode,
                             const QByteArray &statisticsWindow, const QString &title, const QString &message)
{
    if (resultMessageBox)
        resultMessageBox->deleteLater();
    auto *dialog = new CMessageBox(mode, page);
    resultMessageBox = dialog;
    dialog->setStatisticsWindow(statisticsWindow);
    dialog->setTexts(title, message);
    return dialog;
}

void execCompletedDialog(QWidget *page, QPointer<CMessageBox> &resultMessageBox, const QByteArray &statisticsWindow,
                         const char *viewSlot)
{
    newResultDialog(page, resultMessageBox, 2, statisticsWindow, ResultText::tr("Operation Completed"),
                    ResultText::tr("Please click the button below to view."));
    if (!resultMessageBox)
        return;
    QObject::connect(resultMessageBox, SIGNAL(sigClicked()), page, viewSlot);
    resultMessageBox->exec();
}

void execFailureDialog(QWidget *page, QPointer<CMessageBox> &resultMessageBox, const QByteArray &statisticsWindow,
                       const QString &title, const QString &message)
{
    newResultDialog(page, resultMessageBox, 1, statisticsWindow, title, message);
    if (resultMessageBox)
        resultMessageBox->exec();
}

void execBusyDialog(QWidget *page, QPointer<CMessageBox> &resultMessageBox, const QByteArray &statisticsWindow)
{
    execFailureDialog(page, resultMessageBox, statisticsWindow, busyTitle(), busyMessage());
}

QString busyTitle()
{
    return ResultText::tr("Another Operation Running");
}

QString busyMessage()
{
    return ResultText::tr("Another operation is running on\n"
                          "this PC, so nothing was done. Please\n"
                          "try again when it has finished.");
}

void viewDrive(const char *statisticsWindow, const QComboBox *driveList)
{
    ReportEvent(statisticsWindow, "Click_View", nullptr);
    if (!driveList)
        return;
    const DriveRecord record = drive_items::find(driveList->currentText());
    if (!drive_items::isFound(record))
        return;
    platform::shellOpen(record.driveLetter);
}

} // namespace page_parts
