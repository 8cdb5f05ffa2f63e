// The start-up baseline: the least a Qt program does to show a 660 x 500
// window. With "--raster-only" it skips the OpenGL integration as the
// program does, which leaves the program's own work as the difference.
#include <QApplication>
#include <QWidget>

#include <cstring>

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--raster-only") == 0)
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Window"));
    window.setFixedSize(660, 500);
    window.show();
    return app.exec();
}
