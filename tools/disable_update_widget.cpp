#include "tools/disable_update_widget.h"

CDisableUpdateWidget::CDisableUpdateWidget(QWidget *parent)
    : QWidget(parent)
{
}

CDisableUpdateWidget::~CDisableUpdateWidget() = default;
