#pragma once

#include <QWidget>

class CFixUSBWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CFixUSBWidget(QWidget *parent);
    ~CFixUSBWidget() override;

    void reloadDriveList();
};
