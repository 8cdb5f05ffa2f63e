#include "platform/bytes/device_buffers.h"

#include <QtTest>

// Exact byte fixtures for the storage stack's answers.
class TestDeviceBuffers : public QObject
{
    Q_OBJECT

private slots:
    void propertyQuery();
    void diskNumber_data();
    void diskNumber();
    void busType_data();
    void busType();
    void modelText_data();
    void modelText();
    void modelTextNeverPassesItsBuffer();
    void geometrySize_data();
    void geometrySize();
    void diskAttributes_data();
    void diskAttributes();
};

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// One extent on disk 2 starting at 1 MiB, 14.65 GB long.
const char kOneExtentOnDisk2[] = "01000000 00000000 02000000 00000000 0000100000000000 00a0d1a903000000";
// Two extents, the first on disk 5.
const char kTwoExtents[] = "02000000 00000000 05000000 00000000 0000100000000000 0000001000000000"
                           " 06000000 00000000 0000000000000000 0000001000000000";
const char kNoExtents[] = "00000000 00000000 07000000 00000000";
const char kAllOnesDisk[] = "01000000 00000000 ffffffff 00000000";

// A USB stick's descriptor: 40 fixed bytes, then vendor at 40, product at
// 49, revision at 66 and serial number at 71; 75 bytes in all.
const char kKingstonDescriptor[] = "28000000 4b000000 00000100 28000000 31000000 42000000 47000000 07000000"
                                   " 00000000 00000000"
                                   " 4b696e6773746f6e00"                   // "Kingston"
                                   " 4461746154726176656c657220332e3000"   // "DataTraveler 3.0"
                                   " 504d415000"                           // "PMAP"
                                   " 31323300";                            // "123"

QByteArray withField(QByteArray bytes, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
    return bytes;
}

} // namespace

void TestDeviceBuffers::propertyQuery()
{
    // StorageDeviceProperty (0), PropertyStandardQuery (0), parameter byte, padding.
    QCOMPARE(platform::storageDevicePropertyQuery(), hex("00000000 00000000 00000000"));
}

void TestDeviceBuffers::diskNumber_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<quint32>("bytesReturned");
    QTest::addColumn<qint32>("diskNumber");

    QTest::newRow("one extent") << hex(kOneExtentOnDisk2) << 32u << 2;
    QTest::newRow("first of two extents") << hex(kTwoExtents) << 56u << 5;
    QTest::newRow("no extents") << hex(kNoExtents) << 16u << -1;
    QTest::newRow("header only returned") << hex(kOneExtentOnDisk2) << 8u << -1;
    QTest::newRow("disk number just inside") << hex(kOneExtentOnDisk2) << 12u << 2;
    QTest::newRow("disk number cut short") << hex(kOneExtentOnDisk2) << 11u << -1;
    QTest::newRow("nothing returned") << hex(kOneExtentOnDisk2) << 0u << -1;
    QTest::newRow("returned count past the buffer") << hex(kOneExtentOnDisk2) << 800u << 2;
    QTest::newRow("all-ones disk number") << hex(kAllOnesDisk) << 16u << -1;
}

void TestDeviceBuffers::diskNumber()
{
    QFETCH(QByteArray, buffer);
    QFETCH(quint32, bytesReturned);
    QFETCH(qint32, diskNumber);
    QCOMPARE(platform::diskNumberFromExtents(buffer, bytesReturned), diskNumber);
}

void TestDeviceBuffers::busType_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<quint32>("bytesReturned");
    QTest::addColumn<qint32>("busType");

    const QByteArray kingston = hex(kKingstonDescriptor);
    QTest::newRow("whole descriptor") << kingston << 75u << 7;
    QTest::newRow("truncated to the bus type") << kingston << 32u << 7;
    QTest::newRow("one byte short of the bus type") << kingston << 31u << -1;
    QTest::newRow("header only") << kingston << 8u << -1;
    QTest::newRow("nothing returned") << kingston << 0u << -1;
    QTest::newRow("NVMe") << withField(kingston, 28, 17) << 75u << 17;
    QTest::newRow("returned count past the buffer") << kingston.left(30) << 551u << -1;
}

void TestDeviceBuffers::busType()
{
    QFETCH(QByteArray, buffer);
    QFETCH(quint32, bytesReturned);
    QFETCH(qint32, busType);
    QCOMPARE(platform::busTypeFromDescriptor(buffer, bytesReturned), busType);
}

void TestDeviceBuffers::modelText_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<quint32>("bytesReturned");
    QTest::addColumn<QByteArray>("model");

    const QByteArray kingston = hex(kKingstonDescriptor);
    QTest::newRow("vendor, product, revision") << kingston << 75u << QByteArray("KingstonDataTraveler 3.0PMAP");
    QTest::newRow("vendor offset 0") << withField(kingston, 12, 0) << 75u << QByteArray("DataTraveler 3.0PMAP");
    QTest::newRow("all offsets 0") << withField(withField(withField(kingston, 12, 0), 16, 0), 20, 0) << 75u
                                   << QByteArray();
    QTest::newRow("revision offset at the returned count") << kingston << 66u
                                                           << QByteArray("KingstonDataTraveler 3.0");
    QTest::newRow("revision cut by the returned count") << kingston << 67u << QByteArray("KingstonDataTraveler 3.0P");
    QTest::newRow("only the vendor returned") << kingston << 49u << QByteArray("Kingston");
    QTest::newRow("fixed part only") << kingston << 40u << QByteArray();
    QTest::newRow("offsets not returned") << kingston << 14u << QByteArray();
    QTest::newRow("offset far past the answer") << withField(kingston, 16, 0xFFFFFFF0u) << 75u
                                                << QByteArray("KingstonPMAP");
    QTest::newRow("offset into the fixed part") << withField(kingston, 12, 28) << 75u
                                                << QByteArray("\x07" "DataTraveler 3.0PMAP");
    QByteArray unterminated = kingston.left(70);
    QTest::newRow("last string without its NUL") << unterminated << 70u << QByteArray("KingstonDataTraveler 3.0PMAP");
    QTest::newRow("returned count past the buffer") << unterminated << 65536u
                                                    << QByteArray("KingstonDataTraveler 3.0PMAP");
}

void TestDeviceBuffers::modelText()
{
    QFETCH(QByteArray, buffer);
    QFETCH(quint32, bytesReturned);
    QFETCH(QByteArray, model);
    QCOMPARE(platform::modelTextFromDescriptor(buffer, bytesReturned), model);
}

void TestDeviceBuffers::modelTextNeverPassesItsBuffer()
{
    // Three 600-byte strings: together far more than the 1023 characters the
    // model text buffer holds.
    QByteArray descriptor(40, '\0');
    const QByteArray vendor(600, 'V'), product(600, 'P'), revision(600, 'R');
    descriptor = withField(descriptor, 12, quint32(descriptor.size()));
    descriptor.append(vendor).append('\0');
    descriptor = withField(descriptor, 16, quint32(descriptor.size()));
    descriptor.append(product).append('\0');
    descriptor = withField(descriptor, 20, quint32(descriptor.size()));
    descriptor.append(revision).append('\0');

    const QByteArray model = platform::modelTextFromDescriptor(descriptor, quint32(descriptor.size()));
    QCOMPARE(model.size(), platform::layout::kModelTextMaxLength);
    QCOMPARE(model, (vendor + product + revision).left(1023));
}

void TestDeviceBuffers::geometrySize_data()
{
    QTest::addColumn<QByteArray>("geometry");
    QTest::addColumn<quint64>("size");

    // Cylinders i64, media type, tracks per cylinder, sectors per track, bytes per sector.
    QTest::newRow("16 GB stick") << hex("7807000000000000 0b000000 ff000000 3f000000 00020000")
                                 << Q_UINT64_C(15726735360);
    QTest::newRow("2 TB disk") << hex("01b6030000000000 0c000000 ff000000 3f000000 00020000")
                               << Q_UINT64_C(2000396321280);
    QTest::newRow("32x32 bits multiplied in 64") << hex("0100000000000000 0c000000 01000000 ffffffff ffffffff")
                                                 << Q_UINT64_C(0xFFFFFFFE00000001);
    // Past 64 bits no disk is real: unknown, never a wrapped-around size.
    QTest::newRow("past 64 bits") << hex("ffffffffffffff7f 0c000000 ff000000 3f000000 00020000") << Q_UINT64_C(0);
    QTest::newRow("just past 64 bits") << hex("0100000001000000 0c000000 00000100 00000100 00010000") << Q_UINT64_C(0);
    QTest::newRow("zeroed") << QByteArray(24, '\0') << Q_UINT64_C(0);
    QTest::newRow("too short") << hex("7807000000000000 0b000000 ff000000 3f000000 0002") << Q_UINT64_C(0);
}

void TestDeviceBuffers::geometrySize()
{
    QFETCH(QByteArray, geometry);
    QFETCH(quint64, size);
    QCOMPARE(platform::sizeFromGeometry(geometry), size);
}

void TestDeviceBuffers::diskAttributes_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<quint32>("bytesReturned");
    QTest::addColumn<int>("readOnly");

    // Version (16), Reserved1, Attributes u64.
    QTest::newRow("read-only") << hex("10000000 00000000 0200000000000000") << 16u << 1;
    QTest::newRow("writable") << hex("10000000 00000000 0000000000000000") << 16u << 0;
    QTest::newRow("offline only") << hex("10000000 00000000 0100000000000000") << 16u << 0;
    QTest::newRow("offline and read-only") << hex("10000000 00000000 0300000000000000") << 16u << 1;
    // Bits of the high half or of Reserved1 are not the read-only bit.
    QTest::newRow("other bits") << hex("10000000 02000000 fdffffffffffffff") << 16u << 0;
    QTest::newRow("attributes cut short") << hex("10000000 00000000 0200000000000000") << 15u << -1;
    QTest::newRow("buffer shorter than returned") << hex("10000000 00000000 02000000") << 16u << -1;
    QTest::newRow("nothing returned") << hex("10000000 00000000 0200000000000000") << 0u << -1;
}

void TestDeviceBuffers::diskAttributes()
{
    QFETCH(QByteArray, buffer);
    QFETCH(quint32, bytesReturned);
    QFETCH(int, readOnly);
    QCOMPARE(platform::readOnlyFromDiskAttributes(buffer, bytesReturned), readOnly);
}

QTEST_APPLESS_MAIN(TestDeviceBuffers)
#include "tst_device_buffers.moc"
