#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;

// One entry of the navigation list: a 48-pixel bar with an icon and a text,
// drawn in a normal and a selected look. Items of one group select
// exclusively, like radio buttons.
class CFocusLabel : public QWidget
{
    Q_OBJECT
public:
    CFocusLabel(const QString &text, QWidget *parent);
    ~CFocusLabel() override;

    void setIconPath(const QString &path);
    void setGroup(const QList<CFocusLabel *> &group);
    void setSelected(bool on);
    bool isSelected() const;

signals:
    void FocusChanged(CFocusLabel *focusLabel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kIconGap = 8; // between the icon and the text
    QColor currentBackground() const;
    void paintTextLabel();

    QPointer<QLabel> m_textLabel;
    QString m_iconPath;
    QColor m_selectedTextColor;
    QColor m_textColor;
    QColor m_selectedBackground;
    QColor m_background;
    QList<CFocusLabel *> m_group;
    bool m_selected = false;
};

Q_DECLARE_METATYPE(CFocusLabel *)
