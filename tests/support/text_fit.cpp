#include "support/text_fit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace text_fit {

namespace {

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The room the text needs, at the width the widget has.
QSize needed(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        // A wrapping label grows downwards: its lines at its own width.
        if (label->wordWrap())
            return QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()));
        return label->sizeHint();
    }
    return widget->sizeHint();
}

QString textOf(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    return QString();
}

} // namespace

QString problem(QWidget *widget)
{
    const QString text = textOf(widget);
    if (text.isEmpty() || !widget->isVisible())
        return QString();
    const QString name = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), text);
    // The part of it that shows: a label may run on under the edge of
    // what it sits in, with nothing of its text there.
    QRect visible(QPoint(0, 0), widget->size());
    for (QWidget *outer = widget->parentWidget(); outer; outer = outer->parentWidget()) {
        const QPoint offset = widget->mapTo(outer, QPoint(0, 0));
        visible &= outer->rect().translated(-offset);
        if (outer->isWindow())
            break;
    }
    const QSize need = needed(widget);
    if (need.width() > visible.width() || need.height() > visible.height())
        return QStringLiteral("%1: needs %2, has %3").arg(name, sizeText(need), sizeText(visible.size()));
    return QString();
}

QStringList problems(QWidget *root)
{
    if (root->layout())
        root->layout()->activate();
    QStringList found;
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QString p = problem(widget);
        if (!p.isEmpty())
            found.append(p);
    }
    return found;
}

} // namespace text_fit
