#include "tools/del_protect_widget.h"

CDelProtectWidget::CDelProtectWidget(QWidget *parent)
    : QWidget(parent)
{
}

CDelProtectWidget::~CDelProtectWidget() = default;

void CDelProtectWidget::reloadDriveList()
{
}
