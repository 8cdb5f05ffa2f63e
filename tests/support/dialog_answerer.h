#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QTimer;

// Answers the modal dialogs a page opens while a test drives it, and keeps
// what each one showed: the texts of its labels and of its button.
class DialogAnswerer : public QObject
{
    Q_OBJECT
public:
    enum class Answer { PressButton, CloseBox };

    struct Seen
    {
        QString buttonText;
        QString title;
        QString message;
        bool textFits = true; // every text shows whole within the dialog
    };

    explicit DialogAnswerer(Answer answer = Answer::PressButton);

    QList<Seen> dialogs() const { return m_dialogs; }

private slots:
    void answerModalDialog();

private:
    Answer m_answer;
    QPointer<QTimer> m_timer;
    QList<Seen> m_dialogs;
};
