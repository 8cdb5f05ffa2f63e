#pragma once

#include <QWidget>

class CDelProtectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CDelProtectWidget(QWidget *parent);
    ~CDelProtectWidget() override;

    void reloadDriveList();
};
