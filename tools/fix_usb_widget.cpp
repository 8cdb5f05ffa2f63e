#include "tools/fix_usb_widget.h"

CFixUSBWidget::CFixUSBWidget(QWidget *parent)
    : QWidget(parent)
{
}

CFixUSBWidget::~CFixUSBWidget() = default;

void CFixUSBWidget::reloadDriveList()
{
}
