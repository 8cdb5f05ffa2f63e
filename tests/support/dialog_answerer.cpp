#include "support/dialog_answerer.h"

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
        const QRect shown(label->mapTo(dialog, QPoint(0, 0)), label->size());
        // Every line: a label too low for its lines clips the last ones.
        seen.textFits &= label->width() >= label->sizeHint().width() && label->height() >= label->sizeHint().height()
                      && dialog->rect().contains(shown);
    }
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
