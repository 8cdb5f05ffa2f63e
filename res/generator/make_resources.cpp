// Draws the program's pictures with QPainter: one icon family in the
// #1b9cff accent, the splash background and both loading animations. Every
// picture is drawn twice, in logical pixels on a canvas of 1 and of 2 device
// pixels each: "name.png" and "name@2x.png", which Qt picks on fine screens.
// The program's .ico holds the mark at each size Windows asks for.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <QtEndian>
#include <cstdio>

namespace {

const QColor kAccent(0x1b, 0x9c, 0xff);
const QColor kAccentDark(0x0b, 0x6f, 0xd0);
const QColor kGreen(0x2e, 0xb8, 0x6b);

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A transparent canvas of `w` x `h` logical pixels at `scale` device pixels
// each, and a painter on it that draws in logical pixels.
QImage canvas(int w, int h, int scale)
{
    return canvas(w * scale, h * scale);
}

void begin(QPainter &p, int scale)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
}

// "a.png" -> "a@2x.png"
QString scaledName(const QString &path, int scale)
{
    if (scale == 1)
        return path;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QStringLiteral("@%1x").arg(scale) + path.mid(dot);
}

void save(const QImage &image, const QString &path)
{
    if (!image.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// The application mark: a blue rounded tile with a white USB stick and a
// green repair tick. Below 32 px the stick's contacts and the badge's ring
// would blur into a smudge: the small sizes leave them out, fill more of
// the square and draw the tick bolder, as system icons do.
QImage appIcon(int size)
{
    const bool small = size < 32;
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    QLinearGradient tile(0, 0, 0, 256);
    tile.setColorAt(0, kAccent.lighter(115));
    tile.setColorAt(1, kAccentDark);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    if (small)
        p.drawRoundedRect(QRectF(0, 0, 256, 256), 48, 48);
    else
        p.drawRoundedRect(QRectF(8, 8, 240, 240), 52, 52);

    // USB stick, tilted
    p.save();
    p.translate(small ? 118 : 128, small ? 116 : 122);
    p.rotate(-35);
    p.setBrush(Qt::white);
    if (small) {
        p.scale(0.84, 0.84); // the connector stays inside the tile's corner
        p.drawRoundedRect(QRectF(-44, -74, 88, 140), 18, 18);
        p.setBrush(QColor(255, 255, 255, 210));
        p.drawRect(QRectF(-30, -118, 60, 46));
    } else {
        p.drawRoundedRect(QRectF(-38, -70, 76, 130), 16, 16);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRect(QRectF(-26, -112, 52, 44));
        p.setBrush(kAccentDark);
        p.drawRect(QRectF(-15, -100, 10, 12));
        p.drawRect(QRectF(5, -100, 10, 12));
    }
    p.restore();

    // repair badge
    p.setBrush(kGreen);
    if (small) {
        p.setPen(QPen(kAccentDark, 12));
        p.drawEllipse(QPointF(188, 188), 62, 62);
    } else {
        p.setPen(QPen(Qt::white, 10));
        p.drawEllipse(QPointF(182, 182), 50, 50);
    }
    QPen tick(Qt::white, small ? 26 : 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tick);
    p.setBrush(Qt::NoBrush);
    QPainterPath mark;
    if (small) {
        mark.moveTo(160, 190);
        mark.lineTo(180, 210);
        mark.lineTo(216, 170);
    } else {
        mark.moveTo(160, 182);
        mark.lineTo(176, 198);
        mark.lineTo(206, 166);
    }
    p.drawPath(mark);
    return image;
}

// One image of an .ico file: PNG for 256 px, as Windows Vista and later
// store it, and an uncompressed 32-bit bitmap (colour rows bottom-up, then
// an all-clear AND mask, the alpha channel doing its work) for the small
// sizes, which every reader of the format knows.
QByteArray icoImage(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray data;
    if (image.width() >= 256) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "png");
        return data;
    }
    const int w = image.width(), h = image.height();
    const int maskStride = ((w + 31) / 32) * 4;
    auto put32 = [&data](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
    };
    auto put16 = [&data](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
    };
    put32(40);          // BITMAPINFOHEADER size
    put32(quint32(w));
    put32(quint32(h * 2)); // colour rows and mask rows
    put16(1);           // planes
    put16(32);          // bits per pixel
    put32(0);           // BI_RGB
    put32(quint32(w * h * 4 + maskStride * h));
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            put32(row[x]); // 0xAARRGGBB, little-endian: B G R A
    }
    data.append(QByteArray(maskStride * h, '\0'));
    return data;
}

// The program's icon at each size Windows asks of it: 16 (small icons,
// title bar), 20 and 24 (the same at 125 % and 150 %), 32 (tray and
// Alt+Tab at 200 %), 48 (Explorer) and 256 (large views).
void writeIco(const QString &path)
{
    const int sizes[] = {16, 20, 24, 32, 48, 256};
    const int count = int(sizeof(sizes) / sizeof(sizes[0]));
    QVector<QByteArray> images;
    for (int size : sizes)
        images.append(icoImage(appIcon(size)));

    QByteArray file;
    auto put16 = [&file](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        file.append(b, 2);
    };
    auto put32 = [&file](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        file.append(b, 4);
    };
    put16(0);     // reserved
    put16(1);     // icon
    put16(quint16(count));
    quint32 offset = 6 + 16 * count;
    for (int i = 0; i < count; ++i) {
        file.append(char(sizes[i] >= 256 ? 0 : sizes[i])); // 0 stands for 256
        file.append(char(sizes[i] >= 256 ? 0 : sizes[i]));
        file.append(char(0)); // no palette
        file.append(char(0));
        put16(1);  // planes
        put16(32); // bits per pixel
        put32(quint32(images[i].size()));
        put32(offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &image : images)
        file.append(image);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QPen linePen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Navigation icons: 20 x 20 line drawings in the accent colour.
QImage navDisk(int scale)
{
    QImage image = canvas(20, 20, scale);
    QPainter p(&image);
    begin(p, scale);
    p.setPen(linePen(kAccent, 1.6));
    p.drawRoundedRect(QRectF(2.5, 4.5, 11, 13), 2, 2);
    p.drawLine(QPointF(5.5, 1.8), QPointF(10.5, 1.8));
    p.drawLine(QPointF(5.5, 1.8), QPointF(5.5, 4.5));
    p.drawLine(QPointF(10.5, 1.8), QPointF(10.5, 4.5));
    // padlock
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(11.5, 11.5, 7, 6), 1, 1);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(12.8, 8.2, 4.4, 6), 0, 180 * 16);
    return image;
}

QImage navFile(int scale)
{
    QImage image = canvas(20, 20, scale);
    QPainter p(&image);
    begin(p, scale);
    p.setPen(linePen(kAccent, 1.6));
    QPainterPath page;
    page.moveTo(3, 1.8);
    page.lineTo(10.5, 1.8);
    page.lineTo(14.5, 5.8);
    page.lineTo(14.5, 10);
    page.moveTo(9, 18.2);
    page.lineTo(3, 18.2);
    page.closeSubpath();
    page.moveTo(3, 18.2);
    page.lineTo(3, 1.8);
    p.drawPath(page);
    p.drawLine(QPointF(5.5, 7), QPointF(10, 7));
    p.drawLine(QPointF(5.5, 10.5), QPointF(9, 10.5));
    // magnifier
    p.drawEllipse(QPointF(13.5, 13.5), 3, 3);
    p.drawLine(QPointF(15.7, 15.7), QPointF(18.3, 18.3));
    return image;
}

QImage navUpdate(int scale)
{
    QImage image = canvas(20, 20, scale);
    QPainter p(&image);
    begin(p, scale);
    p.setPen(linePen(kAccent, 1.7));
    const QRectF ring(3, 3, 14, 14);
    p.drawArc(ring, 20 * 16, 150 * 16);
    p.drawArc(ring, 200 * 16, 150 * 16);
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    QPolygonF top(QVector<QPointF>{QPointF(17.6, 4.4), QPointF(17.8, 10.2), QPointF(12.6, 8.0)});
    QPolygonF bottom(QVector<QPointF>{QPointF(2.4, 15.6), QPointF(2.2, 9.8), QPointF(7.4, 12.0)});
    p.drawPolygon(top);
    p.drawPolygon(bottom);
    return image;
}

QImage trayShow(int scale)
{
    QImage image = canvas(16, 16, scale);
    QPainter p(&image);
    begin(p, scale);
    p.setPen(linePen(QColor(0x33, 0x33, 0x33), 1.3));
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 1.5, 1.5);
    p.fillRect(QRectF(2, 3, 12, 3), kAccent);
    return image;
}

QImage trayExit(int scale)
{
    QImage image = canvas(16, 16, scale);
    QPainter p(&image);
    begin(p, scale);
    p.setPen(linePen(QColor(0xe0, 0x4a, 0x3f), 1.6));
    p.drawArc(QRectF(2.5, 3, 11, 11), 120 * 16, 300 * 16);
    p.drawLine(QPointF(8, 1.5), QPointF(8, 7.5));
    return image;
}

QImage badge(bool success, int scale)
{
    QImage image = canvas(48, 48, scale);
    QPainter p(&image);
    begin(p, scale);
    QRadialGradient fill(QPointF(18, 16), 34);
    const QColor base = success ? kGreen : kAccent;
    fill.setColorAt(0, base.lighter(125));
    fill.setColorAt(1, base);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(2, 2, 44, 44));
    p.setPen(linePen(Qt::white, 4.5));
    if (success) {
        QPainterPath mark;
        mark.moveTo(14, 25);
        mark.lineTo(21, 32);
        mark.lineTo(34, 17);
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
    } else {
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(24, 14.5), 3, 3);
        p.drawRoundedRect(QRectF(21.2, 20.5, 5.6, 15), 2.5, 2.5);
    }
    return image;
}

QImage splashBackground(int scale)
{
    const int w = 520, h = 320;
    QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    begin(p, scale);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, w, h);
    sky.setColorAt(0, QColor(0x2a, 0xa6, 0xff));
    sky.setColorAt(1, QColor(0x0a, 0x5c, 0xc0));
    p.fillRect(QRectF(0, 0, w, h), sky);

    // soft circles for depth
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawEllipse(QPointF(w - 60, 40), 150, 150);
    p.drawEllipse(QPointF(40, h + 30), 140, 140);
    p.setBrush(QColor(255, 255, 255, 10));
    p.drawEllipse(QPointF(w - 140, h - 20), 90, 90);

    p.drawImage(QRectF(44, 84, 96, 96), appIcon(192 * scale));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QPointF(160, 126), QStringLiteral("Orvane Tandry"));
    QFont tag(QStringLiteral("DejaVu Sans"));
    tag.setPixelSize(15);
    p.setFont(tag);
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(QPointF(162, 154), QStringLiteral("USB, file and update repair toolkit"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 170));
    p.drawText(QPointF(162, 178), QStringLiteral("Beta"));
    p.drawText(QRectF(0, h - 68, w, 20), Qt::AlignHCenter, QStringLiteral("Looking for drives\u2026"));
    return image;
}

// One frame of a ring of dots whose bright head runs round.
QImage spinnerFrame(int size, int frame, int frames, const QColor &color, qreal dotRadius, int scale)
{
    QImage image = canvas(size, size, scale);
    QPainter p(&image);
    begin(p, scale);
    p.setPen(Qt::NoPen);
    const int dots = 12;
    const qreal radius = size / 2.0 - dotRadius - 1;
    const qreal head = frame * dots / qreal(frames);
    for (int i = 0; i < dots; ++i) {
        const qreal angle = 2 * M_PI * i / dots - M_PI / 2;
        qreal behind = head - i;
        while (behind < 0)
            behind += dots;
        const qreal alpha = qMax(0.15, 1.0 - behind / dots);
        QColor c = color;
        c.setAlphaF(alpha);
        p.setBrush(c);
        p.drawEllipse(QPointF(size / 2.0 + radius * qCos(angle), size / 2.0 + radius * qSin(angle)),
                      dotRadius, dotRadius);
    }
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_resources <res folder> <gif frame folder>\n");
        return 2;
    }
    const QString res = QString::fromLocal8Bit(argv[1]);
    const QString gifFrames = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(res + QStringLiteral("/loading"));
    QDir().mkpath(gifFrames);

    writeIco(res + QStringLiteral("/icon.ico"));
    for (int scale : {1, 2}) {
        const auto name = [&res, scale](const char *file) {
            return scaledName(res + QLatin1Char('/') + QLatin1String(file), scale);
        };
        save(navDisk(scale), name("ico_disk.png"));
        save(navFile(scale), name("ico_file.png"));
        save(navUpdate(scale), name("ico_update.png"));
        save(trayShow(scale), name("tray_show.png"));
        save(trayExit(scale), name("tray_exit.png"));
        save(badge(true, scale), name("ico_success.png"));
        save(badge(false, scale), name("ico_info.png"));
        // The splash fills its whole window: stored without alpha, it
        // decodes and paints as plain RGB.
        save(splashBackground(scale).convertToFormat(QImage::Format_RGB32), name("start-bg.png"));

        // The waiting button: 24 frames of 16 px on a blue button face.
        for (int i = 0; i < 24; ++i) {
            save(spinnerFrame(16, i, 24, Qt::white, 1.5, scale),
                 name(qPrintable(QStringLiteral("loading/loading%1.png").arg(i, 2, 10, QLatin1Char('0')))));
        }
        // The splash: 24 frames of 40 px, white on the blue picture, one
        // folder per scale for the script to assemble into a GIF.
        const QString frames = gifFrames + QStringLiteral("/%1x").arg(scale);
        QDir().mkpath(frames);
        for (int i = 0; i < 24; ++i) {
            save(spinnerFrame(40, i, 24, Qt::white, 3.2, scale),
                 frames + QStringLiteral("/frame%1.png").arg(i, 2, 10, QLatin1Char('0')));
        }
    }
    return 0;
}
