#include "app/focus_label.h"

#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestFocusLabel : public QObject
{
    Q_OBJECT

private:
    struct Group {
        CFocusLabel first{QStringLiteral("Write Protection"), nullptr};
        CFocusLabel second{QStringLiteral("File Fixing"), nullptr};
        CFocusLabel third{QStringLiteral("System Update Management"), nullptr};
        Group()
        {
            const QList<CFocusLabel *> all{&first, &second, &third};
            for (CFocusLabel *item : all)
                item->setGroup(all);
        }
    };

    static QLabel *textLabel(CFocusLabel &item) { return item.findChild<QLabel *>(); }

    // Renders the item and returns its text label's picture.
    static QImage renderLabel(CFocusLabel &item)
    {
        item.resize(230, 48);
        item.show();
        if (!QTest::qWaitForWindowExposed(&item))
            return QImage();
        QLabel *label = textLabel(item);
        QImage image(label->size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        label->render(&image);
        return image;
    }

    // The left-most column holding a pixel of `color`, or -1.
    static int firstColumnOf(const QImage &image, const QColor &color)
    {
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (QColor(image.pixel(x, y)) == color)
                    return x;
        return -1;
    }

    static QColor nearlyText(const QImage &image, int *column)
    {
        // Text pixels are anything darker than the background.
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 200) {
                    *column = x;
                    return QColor(image.pixel(x, y));
                }
        *column = -1;
        return {};
    }

private slots:
    void buildsTheItem()
    {
        CFocusLabel item(QStringLiteral("File Fixing"), nullptr);
        QCOMPARE(item.minimumHeight(), 48);
        QCOMPARE(item.maximumHeight(), 48);
        QLabel *label = textLabel(item);
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("File Fixing"));
        QCOMPARE(label->maximumHeight(), 25);
        QCOMPARE(label->styleSheet(), QStringLiteral("font-size:14px;"));
        QVERIFY(!item.isSelected());
    }

    void selectingOneDeselectsTheGroupAndEmitsOnce()
    {
        Group group;
        group.first.setSelected(true);
        group.third.setSelected(false);
        QSignalSpy firstSpy(&group.first, SIGNAL(FocusChanged(CFocusLabel*)));
        QSignalSpy secondSpy(&group.second, SIGNAL(FocusChanged(CFocusLabel*)));
        QSignalSpy thirdSpy(&group.third, SIGNAL(FocusChanged(CFocusLabel*)));

        group.second.setSelected(true);

        QVERIFY(!group.first.isSelected());
        QVERIFY(group.second.isSelected());
        QVERIFY(!group.third.isSelected());
        QCOMPARE(firstSpy.count(), 0);
        QCOMPARE(thirdSpy.count(), 0);
        QCOMPARE(secondSpy.count(), 1);
        QCOMPARE(secondSpy.at(0).at(0).value<CFocusLabel *>(), &group.second);
    }

    void selectingTheSelectedItemDoesNothing()
    {
        Group group;
        group.second.setSelected(true);
        QSignalSpy spy(&group.second, SIGNAL(FocusChanged(CFocusLabel*)));
        group.second.setSelected(true);
        QTest::mouseClick(&group.second, Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        QVERIFY(group.second.isSelected());
    }

    void deselectingLeavesNoSelectionAndEmitsNothing()
    {
        Group group;
        group.first.setSelected(true);
        QSignalSpy spy(&group.first, SIGNAL(FocusChanged(CFocusLabel*)));
        group.first.setSelected(false);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!group.first.isSelected() && !group.second.isSelected() && !group.third.isSelected());
    }

    void anyMouseButtonReleaseSelects_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("onTextLabel");
        QTest::newRow("left on item") << int(Qt::LeftButton) << false;
        QTest::newRow("right on item") << int(Qt::RightButton) << false;
        QTest::newRow("left on text") << int(Qt::LeftButton) << true;
        QTest::newRow("middle on text") << int(Qt::MiddleButton) << true;
    }

    void anyMouseButtonReleaseSelects()
    {
        QFETCH(int, button);
        QFETCH(bool, onTextLabel);
        Group group;
        group.first.setSelected(true);
        group.third.resize(230, 48);
        group.third.show();
        QVERIFY(QTest::qWaitForWindowExposed(&group.third));
        QSignalSpy spy(&group.third, SIGNAL(FocusChanged(CFocusLabel*)));
        QWidget *target = onTextLabel ? static_cast<QWidget *>(textLabel(group.third)) : &group.third;
        QTest::mouseClick(target, Qt::MouseButton(button));
        QCOMPARE(spy.count(), 1);
        QVERIFY(group.third.isSelected());
        QVERIFY(!group.first.isSelected());
    }

    void paintsBothLooks_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("background");
        QTest::newRow("normal") << false << QColor(QStringLiteral("#ffffff"));
        QTest::newRow("selected") << true << QColor(QStringLiteral("#e6e6e6"));
    }

    void paintsBothLooks()
    {
        QFETCH(bool, selected);
        QFETCH(QColor, background);
        CFocusLabel item(QStringLiteral("File Fixing"), nullptr);
        item.setSelected(selected);
        item.resize(230, 48);
        item.show();
        QVERIFY(QTest::qWaitForWindowExposed(&item));
        const QImage whole = item.grab().toImage();
        QCOMPARE(QColor(whole.pixel(2, 2)), background);
        QCOMPARE(QColor(whole.pixel(225, 45)), background);

        // The label is widened to the item's width once painted.
        QTRY_COMPARE(textLabel(item)->width(), 230);
        const QImage label = renderLabel(item);
        QCOMPARE(QColor(label.pixel(label.width() - 1, 0)), background);
        // Text drawn in the state's colour: look for a fully saturated pixel of it.
        const QColor textColor = selected ? QColor(QStringLiteral("#1b9cff")) : QColor(QStringLiteral("#333333"));
        QVERIFY(firstColumnOf(label, textColor) >= 0);
    }

    void iconOffsetsTheText_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("textShift"); // where the text area starts
        QTest::newRow("no icon") << QString() << 0;
        QTest::newRow("missing icon") << QStringLiteral("/nonexistent/icon.png") << 8;
        QTest::newRow("20 px icon") << QStringLiteral("ICON20") << 20 + 8;
    }

    void iconOffsetsTheText()
    {
        QFETCH(QString, icon);
        QFETCH(int, textShift);
        QTemporaryDir dir;
        if (icon == QLatin1String("ICON20")) {
            QImage image(20, 20, QImage::Format_ARGB32);
            image.fill(QColor(255, 0, 0));
            icon = dir.filePath(QStringLiteral("icon.png"));
            QVERIFY(image.save(icon));
        }

        // The same text drawn with and without the shift must move by it.
        CFocusLabel plain(QStringLiteral("Fixing"), nullptr);
        CFocusLabel shifted(QStringLiteral("Fixing"), nullptr);
        shifted.setIconPath(icon);
        const QImage plainImage = renderLabel(plain);
        const QImage shiftedImage = renderLabel(shifted);
        int plainColumn = -1;
        nearlyText(plainImage, &plainColumn);
        QVERIFY(plainColumn >= 0);

        QVERIFY(!plainImage.isNull() && !shiftedImage.isNull());
        if (icon.startsWith(dir.path())) {
            // The 20 px icon sits at the label's left edge, its top 2 px below the label's top.
            const int red = firstColumnOf(shiftedImage, QColor(255, 0, 0));
            QCOMPARE(red, 0);
            int top = -1, bottom = -1;
            for (int y = 0; y < shiftedImage.height(); ++y) {
                if (QColor(shiftedImage.pixel(0, y)) == QColor(255, 0, 0)) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
            }
            QCOMPARE(top, 2);
            QCOMPARE(bottom - top + 1, 20);
            // Blank the icon before looking for the text.
            QImage textOnly = shiftedImage;
            for (int x = 0; x < 20; ++x)
                for (int y = 0; y < textOnly.height(); ++y)
                    textOnly.setPixel(x, y, qRgb(255, 255, 255));
            int column = -1;
            nearlyText(textOnly, &column);
            QCOMPARE(column - plainColumn, textShift);
        } else {
            int column = -1;
            nearlyText(shiftedImage, &column);
            QCOMPARE(column - plainColumn, textShift);
        }
    }
};

QTEST_MAIN(TestFocusLabel)
#include "tst_focus_label.moc"
