// The program on screens of 100 %, 125 %, 150 % and 200 %. Qt fixes its
// scale factor when the application object is made, so each screen is a
// child process of this suite ("--probe"), started on the offscreen
// platform with the scale in QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS. The
// child builds the window, the splash and a message box as the program does
// and prints what it measured, one JSON object.
#include "app/focus_label.h"
#include "app/mendoras.h"
#include "app/startup.h"
#include "drives/splash_picture.h"
#include "drives/splash_win.h"
#include "support/machine_fixture.h"
#include "widgets/message_box.h"
#include "widgets/resource_file.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <cstdio>

namespace {

QString text(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The window's size as the platform made it, in device pixels.
QString deviceSize(QWidget &widget)
{
    QWindow *window = widget.windowHandle();
    return window && window->handle() ? text(window->handle()->geometry().size()) : QString();
}

// Whether `shown` holds `picture` pixel for pixel in the rectangle `area`
// of the picture's own pixels (a picture drawn at 1:1, not one scaled up
// or down on the way).
bool samePixels(const QImage &shown, const QImage &picture, const QRect &area)
{
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = picture.convertToFormat(QImage::Format_RGB32);
    if (!a.rect().contains(area) || !b.rect().contains(area))
        return false;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

QLabel *pictureLabel(QWidget &parent)
{
    for (QLabel *label : parent.findChildren<QLabel *>()) {
        if (!label->pixmap(Qt::ReturnByValue).isNull())
            return label;
    }
    return nullptr;
}

int probe(int argc, char **argv)
{
    startup::enableHighDpiScaling();
    QApplication app(argc, argv);
    MachineFixture machine;
    QJsonObject out;
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    out[QStringLiteral("screenRatio")] = ratio;

    {
        Mendoras window(nullptr);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 3;
        out[QStringLiteral("window")] = text(window.size());
        out[QStringLiteral("windowDevice")] = deviceSize(window);

        // The first navigation item's text label, which it paints itself
        // with its icon at the left, vertically centred.
        CFocusLabel *item = window.findChildren<CFocusLabel *>().value(0);
        QLabel *label = item ? item->findChild<QLabel *>() : nullptr;
        if (label) {
            const QImage shown = label->grab().toImage();
            out[QStringLiteral("navigationGrabRatio")] = shown.devicePixelRatio();
            if (ratio == 2.0 || ratio == 1.0) {
                QImage icon(resourcePictureFile(QStringLiteral("./res/ico_disk.png"), ratio));
                icon.setDevicePixelRatio(1.0); // placed pixel for pixel below
                const int top = (label->height() - icon.height() / int(ratio)) / 2 * int(ratio);
                QImage placed(shown.size(), QImage::Format_RGB32);
                placed.fill(QColor(QStringLiteral("#e6e6e6"))); // the selected item's background
                QPainter(&placed).drawImage(0, top, icon);
                out[QStringLiteral("navigationIconSharp")] =
                    samePixels(shown, placed, QRect(QPoint(0, top), icon.size()));
            }
        }
    }

    {
        CMessageBox box(1, nullptr);
        box.setTexts(QStringLiteral("Title"), QStringLiteral("Message"));
        box.show();
        if (!QTest::qWaitForWindowExposed(&box))
            return 3;
        out[QStringLiteral("messageBox")] = text(box.size());
        out[QStringLiteral("messageBoxDevice")] = deviceSize(box);
        if (QLabel *icon = pictureLabel(box)) {
            out[QStringLiteral("messageIconRatio")] = icon->pixmap(Qt::ReturnByValue).devicePixelRatio();
            out[QStringLiteral("messageIconLabel")] = text(icon->sizeHint());
        }
    }

    {
        CSplashWin splash(nullptr);
        splash.show();
        if (!QTest::qWaitForWindowExposed(&splash))
            return 3;
        out[QStringLiteral("splash")] = text(splash.size());
        out[QStringLiteral("splashDevice")] = deviceSize(splash);
        if (QLabel *loading = splash.findChild<QLabel *>()) {
            QMovie *movie = loading->movie();
            out[QStringLiteral("loadingRatio")] = movie ? movie->currentPixmap().devicePixelRatio() : 0.0;
            out[QStringLiteral("loadingHint")] = text(loading->sizeHint());
        }
        // The upper part of the picture, above the animation.
        if (ratio == 2.0 || ratio == 1.0) {
            const QImage shown = splash.grab().toImage();
            const QImage picture(resourcePictureFile(QStringLiteral("./res/start-bg.png"), ratio));
            out[QStringLiteral("splashSharp")] =
                samePixels(shown, picture, QRect(0, 0, picture.width(), picture.height() / 2));
        }
    }

    // The pictures Qt's own icon loader takes: the waiting button's frames
    // and the tray menu's.
    const QIcon frame(resourceFile(QStringLiteral("./res/loading/loading00.png")));
    out[QStringLiteral("buttonFrameRatio")] = frame.pixmap(QSize(16, 16)).devicePixelRatio();
    const QIcon trayShow(resourceFile(QStringLiteral("./res/tray_show.png")));
    out[QStringLiteral("trayShowRatio")] = trayShow.pixmap(QSize(16, 16)).devicePixelRatio();

    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}

} // namespace

class TestHighDpi : public QObject
{
    Q_OBJECT

private:
    QJsonObject m_probe;

private slots:
    void screens_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("windowDevice");
        QTest::addColumn<QString>("messageBoxDevice");
        QTest::addColumn<QString>("splashDevice");
        QTest::addColumn<double>("pictureRatio");
        QTest::addColumn<double>("iconLoaderRatio");
        // The scale set for the program, for one screen, or coming from the
        // screen's own DPI, as Windows' display scaling does (the offscreen
        // platform reports 100 DPI of its own: the first two set 96).
        for (const char *variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"}) {
            const QByteArray v(variable);
            const bool dpi = v == "QT_FONT_DPI";
            QTest::addRow("%s 100 %%", variable) << v << QByteArray(dpi ? "96" : "1") << 1.0 << "660x500"
                                                << "380x180" << "520x320" << 1.0 << 1.0;
            QTest::addRow("%s 125 %%", variable) << v << QByteArray(dpi ? "120" : "1.25") << 1.25 << "825x625"
                                                << "475x225" << "650x400" << 2.0 << 1.25;
            QTest::addRow("%s 150 %%", variable) << v << QByteArray(dpi ? "144" : "1.5") << 1.5 << "990x750"
                                                << "570x270" << "780x480" << 2.0 << 1.5;
            QTest::addRow("%s 200 %%", variable) << v << QByteArray(dpi ? "192" : "2") << 2.0 << "1320x1000"
                                                << "760x360" << "1040x640" << 2.0 << 2.0;
        }
    }

    // Every size stays in logical pixels, so the window, the box and the
    // splash grow with the screen; each picture is the one drawn for the
    // screen and covers the logical size of the plain one.
    void screens()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(double, factor);
        QFETCH(QString, windowDevice);
        QFETCH(QString, messageBoxDevice);
        QFETCH(QString, splashDevice);
        QFETCH(double, pictureRatio);
        QFETCH(double, iconLoaderRatio);

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
        environment.insert(QString::fromLatin1(variable), QString::fromLatin1(value));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        const QJsonObject probe = QJsonDocument::fromJson(child.readAllStandardOutput()).object();
        QVERIFY2(!probe.isEmpty(), "the probe printed nothing");

        QCOMPARE(probe.value(QStringLiteral("screenRatio")).toDouble(), factor);
        QCOMPARE(probe.value(QStringLiteral("window")).toString(), QStringLiteral("660x500"));
        QCOMPARE(probe.value(QStringLiteral("windowDevice")).toString(), windowDevice);
        QCOMPARE(probe.value(QStringLiteral("messageBox")).toString(), QStringLiteral("380x180"));
        QCOMPARE(probe.value(QStringLiteral("messageBoxDevice")).toString(), messageBoxDevice);
        QCOMPARE(probe.value(QStringLiteral("splash")).toString(), QStringLiteral("520x320"));
        QCOMPARE(probe.value(QStringLiteral("splashDevice")).toString(), splashDevice);

        QCOMPARE(probe.value(QStringLiteral("messageIconRatio")).toDouble(), pictureRatio);
        QCOMPARE(probe.value(QStringLiteral("messageIconLabel")).toString(), QStringLiteral("48x48"));
        QCOMPARE(probe.value(QStringLiteral("loadingRatio")).toDouble(), pictureRatio);
        QCOMPARE(probe.value(QStringLiteral("loadingHint")).toString(), QStringLiteral("40x40"));
        QCOMPARE(probe.value(QStringLiteral("navigationGrabRatio")).toDouble(), factor);
        QCOMPARE(probe.value(QStringLiteral("buttonFrameRatio")).toDouble(), iconLoaderRatio);
        QCOMPARE(probe.value(QStringLiteral("trayShowRatio")).toDouble(), iconLoaderRatio);
        // Drawn 1:1 from the picture made for the screen: nothing scaled.
        if (pictureRatio == factor || factor == 1.0) {
            QCOMPARE(probe.value(QStringLiteral("navigationIconSharp")).toBool(), true);
            QCOMPARE(probe.value(QStringLiteral("splashSharp")).toBool(), true);
        }
    }

    void twoTimesPicturesBesideEachPicture_data()
    {
        QTest::addColumn<QString>("file");
        QStringList files{QStringLiteral("ico_disk.png"),    QStringLiteral("ico_file.png"),
                          QStringLiteral("ico_update.png"),  QStringLiteral("ico_success.png"),
                          QStringLiteral("ico_info.png"),    QStringLiteral("tray_show.png"),
                          QStringLiteral("tray_exit.png"),   QStringLiteral("start-bg.png"),
                          QStringLiteral("loading.gif")};
        for (int i = 0; i < 24; ++i)
            files.append(QStringLiteral("loading/loading%1.png").arg(i, 2, 10, QLatin1Char('0')));
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    // Each picture has its twin at twice the size, every frame of it.
    void twoTimesPicturesBesideEachPicture()
    {
        QFETCH(QString, file);
        const QString plain = QStringLiteral("./res/") + file;
        int ratio = 0;
        const QString twin = resourcePictureFile(plain, 2.0, &ratio);
        QCOMPARE(ratio, 2);
        QVERIFY2(twin.contains(QLatin1String("@2x.")), qPrintable(twin));
        QImageReader one(plain), two(twin);
        QVERIFY(one.size().isValid());
        QCOMPARE(two.size(), one.size() * 2);
        QCOMPARE(two.imageCount(), one.imageCount());
    }

    // The program's icon, for the window, the tray and Explorer, holds the
    // sizes Windows asks for at 100 % to 200 %, and Qt's icon takes each.
    void programIconHoldsEverySize()
    {
        const QList<QSize> wanted{QSize(16, 16), QSize(20, 20), QSize(24, 24),
                                  QSize(32, 32), QSize(48, 48), QSize(256, 256)};
        QImageReader reader(QStringLiteral("./res/icon.ico"));
        QList<QSize> held;
        QCOMPARE(reader.imageCount(), wanted.size());
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            held.append(image.size());
            QVERIFY(image.hasAlphaChannel());
            // Opaque in the middle, clear in the corner outside the tile.
            QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
            QVERIFY(qAlpha(image.pixel(0, image.height() - 1)) < 32);
        }
        QCOMPARE(held, wanted);
        QList<QSize> available = QIcon(QStringLiteral("./res/icon.ico")).availableSizes();
        std::sort(available.begin(), available.end(),
                  [](const QSize &a, const QSize &b) { return a.width() < b.width(); });
        QCOMPARE(available, wanted);
    }

    void splashPictureAtItsRatio_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("fileRatio");
        QTest::addColumn<QSize>("logical");
        QTest::newRow("plain") << QSize(520, 320) << 1 << QSize(520, 320);
        QTest::newRow("twice") << QSize(1040, 640) << 2 << QSize(520, 320);
        QTest::newRow("odd pixels") << QSize(41, 21) << 2 << QSize(21, 11);
    }

    // The size comes from the file's header, divided by the ratio the
    // file was drawn for; the picture decoded on the worker keeps all its
    // pixels and carries that ratio.
    void splashPictureAtItsRatio()
    {
        QFETCH(QSize, pixels);
        QFETCH(int, fileRatio);
        QFETCH(QSize, logical);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bg.png"));
        QImage picture(pixels, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        picture.setPixel(pixels.width() - 1, pixels.height() - 1, qRgb(255, 0, 0));
        QVERIFY(picture.save(path));
        SplashPicture splash(path, fileRatio);
        QCOMPARE(splash.size(), logical);
        const QImage &decoded = splash.image();
        QCOMPARE(decoded.size(), pixels);
        QCOMPARE(decoded.devicePixelRatio(), qreal(fileRatio));
        QCOMPARE(decoded.pixel(pixels.width() - 1, pixels.height() - 1), qRgb(255, 0, 0));
    }

    void resourcePictureFileChoice_data()
    {
        QTest::addColumn<bool>("twinPresent");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("fileRatio");
        QTest::newRow("1:1") << true << 1.0 << "a.png" << 1;
        QTest::newRow("125 %") << true << 1.25 << "a@2x.png" << 2;
        QTest::newRow("200 %") << true << 2.0 << "a@2x.png" << 2;
        QTest::newRow("300 %") << true << 3.0 << "a@2x.png" << 2;
        QTest::newRow("no twin") << false << 2.0 << "a.png" << 1;
    }

    void resourcePictureFileChoice()
    {
        QFETCH(bool, twinPresent);
        QFETCH(double, ratio);
        QFETCH(QString, chosen);
        QFETCH(int, fileRatio);
        QTemporaryDir folder;
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder.filePath(QStringLiteral("a.png"))));
        if (twinPresent) {
            QVERIFY(picture.scaled(8, 8).save(folder.filePath(QStringLiteral("a@2x.png"))));
        }
        int got = 0;
        QCOMPARE(resourcePictureFile(folder.filePath(QStringLiteral("a.png")), ratio, &got),
                 folder.filePath(chosen));
        QCOMPARE(got, fileRatio);
        const QPixmap pixmap = resourcePixmap(folder.filePath(QStringLiteral("a.png")), ratio);
        QCOMPARE(pixmap.devicePixelRatio(), qreal(fileRatio));
        QCOMPARE(pixmap.size() / pixmap.devicePixelRatio(), QSize(4, 4));
    }

    // A twin that is not a regular file (a folder of that name) is passed
    // over, like every resource.
    void twinThatIsNoFileIsPassedOver()
    {
        QTemporaryDir folder;
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder.filePath(QStringLiteral("a.png"))));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("a@2x.png")));
        int got = 0;
        QCOMPARE(resourcePictureFile(folder.filePath(QStringLiteral("a.png")), 2.0, &got),
                 folder.filePath(QStringLiteral("a.png")));
        QCOMPARE(got, 1);
        QCOMPARE(resourcePictureFile(folder.filePath(QStringLiteral("none.png")), 2.0, &got), QString());
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--probe") == 0)
        return probe(argc, argv);
    QApplication app(argc, argv);
    TestHighDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_high_dpi.moc"
