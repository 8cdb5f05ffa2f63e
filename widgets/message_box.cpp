#include "widgets/message_box.h"
#include "widgets/resource_file.h"

#include "stats/statistics.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(MessageBox)
};
} // namespace

CMessageBox::CMessageBox(int mode, QWidget *parent)
    : QDialog(parent, Qt::WindowFlags())
    , m_mode(mode)
{
    setFixedSize(380, 180);
    setWindowTitle(QStringLiteral("Orvane Tandry Beta"));
    setObjectName(QStringLiteral("LeftWidget"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 20, 10, 25);

    auto *panel = new QWidget;
    outer->addWidget(panel, 0, Qt::AlignHCenter);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);

    auto *icon = new QLabel;
    // The picture for the finest screen the box may open on: the label
    // shows a pixmap by its logical size, and Qt scales it down on a
    // coarser screen.
    icon->setPixmap(resourcePixmap(m_mode == 1 ? QStringLiteral("./res/ico_info.png")
                                               : QStringLiteral("./res/ico_success.png"),
                                   qApp->devicePixelRatio()));
    row->addWidget(icon, 0, Qt::Alignment());
    row->addSpacing(10);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    row->addLayout(column, 0);
    m_titleLabel = new QLabel;
    m_titleLabel->setStyleSheet(QStringLiteral("font-size: 16px; color: #333333;"));
    column->addWidget(m_titleLabel);
    m_messageLabel = new QLabel;
    m_messageLabel->setStyleSheet(QStringLiteral("font-size: 14px; color: #666666;"));
    column->addWidget(m_messageLabel);
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_button = new QPushButton(m_mode == 2 ? Texts::tr("View") : Texts::tr("OK"));
    m_button->setObjectName(QStringLiteral("PopBtn"));
    outer->addWidget(m_button, 0, Qt::AlignBottom | Qt::AlignHCenter);

    // clicked(), not released(): a press dragged off the button is no click.
    connect(m_button, SIGNAL(clicked()), this, SLOT(slotBtnClicked()));
}

CMessageBox::~CMessageBox() = default;

void CMessageBox::setStatisticsWindow(const QByteArray &window)
{
    m_statisticsWindow = window;
}

void CMessageBox::setTexts(const QString &title, const QString &message)
{
    const QPair<QLabel *, QString> lines[] = {{m_titleLabel, title}, {m_messageLabel, message}};
    for (const auto &line : lines) {
        if (!line.first)
            continue;
        if (line.second.isEmpty()) {
            line.first->hide();
        } else {
            line.first->show();
            line.first->setText(line.second);
        }
    }
}

void CMessageBox::slotBtnClicked()
{
    emit sigClicked();
    accept();
}

void CMessageBox::closeEvent(QCloseEvent *event)
{
    // constData() of an empty QByteArray is "", so an unset window is sent
    // as an empty text, not left out.
    ReportEvent(m_statisticsWindow.constData(), "Click_Close", nullptr);
    event->accept();
}
