#include "support/dialog_answerer.h"
#include "support/text_fit.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

DialogAnswerer::DialogAnswerer(Answer answer)
    : m_answer(answer)
{
    m_timer = new QTimer(this);
    connect(m_timer, SIGNAL(timeout()), this, SLOT(answerModalDialog()));
    m_timer->start(10);
}

void DialogAnswerer::answerModalDialog()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    Seen seen;
    QStringList texts;
    dialog->layout()->activate();
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(dialog))
            continue;
        texts.append(label->text());
    }
    // Every line: a label too low for its lines clips the last ones.
    seen.textFits = text_fit::problems(dialog).isEmpty();
    seen.title = texts.value(0);
    seen.message = texts.value(1);
    QPushButton *button = dialog->findChild<QPushButton *>();
    seen.buttonText = button ? button->text() : QString();
    m_dialogs.append(seen);
    if (m_answer == Answer::PressButton && button)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        dialog->close();
}
