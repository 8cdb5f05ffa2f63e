#include "app/focus_label.h"
#include "widgets/resource_file.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

CFocusLabel::CFocusLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_selectedTextColor(QStringLiteral("#1b9cff"))
    , m_textColor(QStringLiteral("#333333"))
    , m_selectedBackground(QStringLiteral("#e6e6e6"))
    , m_background(QStringLiteral("#ffffff"))
{
    qRegisterMetaType<CFocusLabel *>("CFocusLabel*");

    setFixedHeight(48);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 0, 0);

    m_textLabel = new QLabel(text);
    m_textLabel->setFixedHeight(25);
    m_textLabel->setStyleSheet(QStringLiteral("font-size:14px;"));
    m_textLabel->installEventFilter(this);
    layout->addWidget(m_textLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
}

CFocusLabel::~CFocusLabel() = default;

void CFocusLabel::setIconPath(const QString &path)
{
    m_iconPath = path;
    // The icon is painted in the label, before its text: its room counts
    // in what the label needs, so a long text is seen not to fit.
    // Only the file's header is read for it; the painting loads the picture.
    int ratio = 1;
    const QSize iconSize = QImageReader(resourcePictureFile(path, 1.0, &ratio)).size();
    if (m_textLabel)
        m_textLabel->setContentsMargins((iconSize.isValid() ? iconSize.width() / ratio : 0) + kIconGap, 0, 0, 0);
}

void CFocusLabel::setGroup(const QList<CFocusLabel *> &group)
{
    m_group = group;
}

void CFocusLabel::setSelected(bool on)
{
    if (on == m_selected)
        return;
    m_selected = on;
    if (on) {
        for (CFocusLabel *other : qAsConst(m_group)) {
            if (other && other != this)
                other->setSelected(false);
        }
    }
    update();
    if (on)
        emit FocusChanged(this);
}

bool CFocusLabel::isSelected() const
{
    return m_selected;
}

void CFocusLabel::mouseReleaseEvent(QMouseEvent *)
{
    setSelected(true);
}

QColor CFocusLabel::currentBackground() const
{
    return m_selected ? m_selectedBackground : m_background;
}

void CFocusLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(currentBackground());
    painter.drawRect(rect());
    if (m_textLabel)
        m_textLabel->setFixedWidth(width());
}

bool CFocusLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_textLabel || watched != m_textLabel || event->type() != QEvent::Paint)
        return false;
    paintTextLabel();
    return true;
}

void CFocusLabel::paintTextLabel()
{
    QLabel *label = m_textLabel;
    QPainter painter(label);
    painter.setPen(Qt::NoPen);
    painter.setBrush(currentBackground());
    const QRect area = label->rect();
    painter.drawRect(area);

    // Everything below is in logical pixels; the painter maps them to the
    // screen's. The icon is read afresh for the ratio of the screen the
    // label is on now (the window may have moved to another), so nothing
    // drawn for one ratio is ever stretched to another.
    int textLeft = area.left();
    if (!m_iconPath.isEmpty()) {
        int ratio = 1;
        QImage icon(resourcePictureFile(m_iconPath, label->devicePixelRatioF(), &ratio));
        icon.setDevicePixelRatio(ratio);
        const QSize iconSize = icon.size() / ratio;
        if (!icon.isNull())
            painter.drawImage(QRect(QPoint(area.left(), area.top() + (area.height() - iconSize.height()) / 2), iconSize),
                              icon);
        textLeft = area.left() + iconSize.width() + kIconGap;
    }

    const QFontMetrics metrics(label->font());
    painter.setPen(m_selected ? m_selectedTextColor : m_textColor);
    const QRect textArea(QPoint(textLeft, area.top() + (area.height() - metrics.height()) / 2),
                         QPoint(area.right(), area.bottom()));
    painter.drawText(textArea, label->text(), QTextOption());
}
