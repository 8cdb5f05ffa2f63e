#include "platform/registry.h"

#include <QtTest>

class TestRegistryData : public QObject
{
    Q_OBJECT

private slots:
    void textBlocks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("blockChars");
        QTest::addColumn<int>("size");
        QTest::newRow("bare") << QStringLiteral("ab") << 0 << 6;
        QTest::newRow("empty") << QString() << 0 << 2;
        QTest::newRow("run value block") << QStringLiteral("\"C:\\x.exe\" autostart") << 260 << 520;
        QTest::newRow("block smaller than text") << QStringLiteral("abcdef") << 3 << 14;
        QTest::newRow("non-ASCII") << QStringLiteral("D:\\\u00dcbung\\\u4e2d.exe") << 260 << 520;
    }

    void textBlocks()
    {
        QFETCH(QString, text);
        QFETCH(int, blockChars);
        QFETCH(int, size);
        const QByteArray data = platform::registryText(text, blockChars);
        QCOMPARE(data.size(), size);
        QCOMPARE(platform::registryTextValue(data), text);
        // Little-endian UTF-16, then zeros to the end of the block.
        if (!text.isEmpty())
            QCOMPARE(quint8(data.at(0)), quint8(text.at(0).unicode() & 0xff));
        QCOMPARE(data.mid(text.size() * 2), QByteArray(size - text.size() * 2, '\0'));
    }

    void textEndsAtTheFirstZero()
    {
        QByteArray data = platform::registryText(QStringLiteral("abc"));
        data[2] = '\0'; // "a", 0, "c"
        QCOMPARE(platform::registryTextValue(data), QStringLiteral("a"));
        QCOMPARE(platform::registryTextValue(QByteArray("x")), QString()); // odd byte left over
    }

    void dwords()
    {
        QCOMPARE(platform::registryDword(4), QByteArray("\x04\x00\x00\x00", 4));
        QCOMPARE(platform::registryDwordValue(QByteArray("\x01\x02\x00\x80", 4)), 0x80000201u);
        QCOMPARE(platform::registryDwordValue(QByteArray("\x01", 1)), 0u);
    }
};

QTEST_MAIN(TestRegistryData)
#include "tst_registry_data.moc"
