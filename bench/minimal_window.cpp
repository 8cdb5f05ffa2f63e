// The start-up baseline: the least a Qt program does to show a 660 x 500
// window.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Window"));
    window.setFixedSize(660, 500);
    window.show();
    return app.exec();
}
