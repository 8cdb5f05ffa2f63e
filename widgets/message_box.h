#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

// The program's one message dialog: an icon, a title line, a message line
// and one button. Mode 0: success icon and "OK"; 1: info icon and "OK";
// 2: success icon and "View".
class CMessageBox : public QDialog
{
    Q_OBJECT
public:
    CMessageBox(int mode, QWidget *parent);
    ~CMessageBox() override;

    void setStatisticsWindow(const QByteArray &window);
    void setTexts(const QString &title, const QString &message);

signals:
    void sigClicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void slotBtnClicked();

private:
    int m_mode;
    QByteArray m_statisticsWindow;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_messageLabel;
    QPointer<QPushButton> m_button;
};
