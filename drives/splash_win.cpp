#include "drives/splash_win.h"

CSplashWin::CSplashWin(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
}

CSplashWin::~CSplashWin() = default;

void CSplashWin::showAndWait()
{
}
