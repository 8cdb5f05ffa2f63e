#pragma once

#include <QWidget>

// Placeholder until the splash window with its drive scan lands: shows
// nothing and returns at once.
class CSplashWin : public QWidget
{
    Q_OBJECT
public:
    explicit CSplashWin(QWidget *parent);
    ~CSplashWin() override;

    void showAndWait();
};
