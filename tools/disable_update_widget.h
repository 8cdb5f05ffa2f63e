#pragma once

#include <QWidget>

class CDisableUpdateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CDisableUpdateWidget(QWidget *parent);
    ~CDisableUpdateWidget() override;

};
