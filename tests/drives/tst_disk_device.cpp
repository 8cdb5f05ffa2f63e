#include "drive_test_support.h"
#include "drives/disk_device.h"
#include "platform/devices.h"
#include "platform/host/device_trace.h"

#include <QJsonDocument>
#include <QtTest>

// The four device queries against the simulated storage stack of the demo
// machine (C: and D: on SATA disks 0 and 1, E: a Kingston stick on disk 2,
// F: an SD card without vendor on disk 3), with its fault switches.
class TestDiskDevice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void diskNumber_data();
    void diskNumber();
    void busTypeOfDisk_data();
    void busTypeOfDisk();
    void busTypeOfVolume_data();
    void busTypeOfVolume();
    void sizeAndModel_data();
    void sizeAndModel();
    void openModesAndBufferSizes();
    void systemDirectory_data();
    void systemDirectory();
    void volumeList();

private:
    void applyProfileChange(const QByteArray &json);
    MachineFixture *m_machine = nullptr;
};

namespace {

const QByteArray kE = "\\\\.\\E:";
const QByteArray kDisk2 = "\\\\.\\PhysicalDrive2";
const quint32 kReadWrite = platform::device::kGenericRead | platform::device::kGenericWrite;
const quint32 kShareReadWrite = platform::device::kShareRead | platform::device::kShareWrite;

} // namespace

void TestDiskDevice::init()
{
    m_machine = new MachineFixture;
    QVERIFY(m_machine->isValid());
    host::resetDeviceTrace();
}

void TestDiskDevice::cleanup()
{
    // Every query closes what it opened, whichever way it ended.
    QCOMPARE(host::deviceTrace().openNow, 0);
    delete m_machine;
    m_machine = nullptr;
}

// A JSON object whose top-level entries replace the profile's; "volumeE"
// is merged into drive E's volume entry instead.
void TestDiskDevice::applyProfileChange(const QByteArray &json)
{
    if (json.isEmpty())
        return;
    QJsonObject profile = m_machine->profile();
    const QJsonObject change = QJsonDocument::fromJson(json).object();
    QVERIFY2(!change.isEmpty(), json.constData());
    for (auto it = change.begin(); it != change.end(); ++it) {
        if (it.key() != QLatin1String("volumeE")) {
            profile.insert(it.key(), it.value());
            continue;
        }
        QJsonArray volumes = profile.value(QStringLiteral("volumes")).toArray();
        for (int i = 0; i < volumes.size(); ++i) {
            QJsonObject entry = volumes.at(i).toObject();
            if (entry.value(QStringLiteral("root")).toString().startsWith(QLatin1Char('E'))) {
                const QJsonObject patch = it.value().toObject();
                for (auto p = patch.begin(); p != patch.end(); ++p)
                    entry.insert(p.key(), p.value());
                volumes[i] = entry;
            }
        }
        profile.insert(QStringLiteral("volumes"), volumes);
    }
    m_machine->setProfile(profile);
}

void TestDiskDevice::diskNumber_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<char>("letter");
    QTest::addColumn<qint32>("diskNumber");

    QTest::newRow("system volume") << QByteArray() << 'C' << 0;
    QTest::newRow("stick") << QByteArray() << 'E' << 2;
    QTest::newRow("lower-case letter") << QByteArray() << 'e' << 2;
    QTest::newRow("no such volume") << QByteArray() << 'Z' << -1;
    QTest::newRow("NUL letter") << QByteArray() << '\0' << -1;
    QTest::newRow("volume open fails") << QByteArray(R"({"faults": {"volumeOpenFails": ["E:\\"]}})") << 'E' << -1;
    QTest::newRow("other volume's open fails") << QByteArray(R"({"faults": {"volumeOpenFails": ["D:"]}})") << 'E'
                                               << 2;
    QTest::newRow("extents request fails") << QByteArray(R"({"faults": {"extentsFails": ["E:"]}})") << 'E' << -1;
    QTest::newRow("no extents") << QByteArray(R"({"volumeE": {"extentCount": 0}})") << 'E' << -1;
    QTest::newRow("33 extents fit") << QByteArray(R"({"volumeE": {"extentCount": 33}})") << 'E' << 2;
    QTest::newRow("34 extents do not fit") << QByteArray(R"({"volumeE": {"extentCount": 34}})") << 'E' << -1;
    QTest::newRow("volume on no disk") << QByteArray(R"({"volumeE": {"disk": -1}})") << 'E' << -1;
    QTest::newRow("not administrator") << QByteArray(R"({"administrator": false})") << 'E' << -1;
}

void TestDiskDevice::diskNumber()
{
    QFETCH(QByteArray, change);
    QFETCH(char, letter);
    QFETCH(qint32, diskNumber);
    applyProfileChange(change);
    QCOMPARE(CDiskDevice().GetDiskNumber(letter), diskNumber);
}

void TestDiskDevice::busTypeOfDisk_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<qint32>("diskNumber");
    QTest::addColumn<qint32>("busType");

    QTest::newRow("SATA") << QByteArray() << 0 << 11;
    QTest::newRow("USB") << QByteArray() << 2 << 7;
    QTest::newRow("SD") << QByteArray() << 3 << 12;
    QTest::newRow("no such disk") << QByteArray() << 9 << -1;
    QTest::newRow("negative number") << QByteArray() << -1 << -1;
    QTest::newRow("disk open fails") << QByteArray(R"({"faults": {"diskOpenFails": [2]}})") << 2 << -1;
    QTest::newRow("property request fails") << QByteArray(R"({"faults": {"propertyQueryFails": [2]}})") << 2 << -1;
    QTest::newRow("answer ends before the bus type")
        << QByteArray(R"({"faults": {"descriptor": {"2": {"bytesReturned": 31}}}})") << 2 << -1;
    QTest::newRow("answer ends right after the bus type")
        << QByteArray(R"({"faults": {"descriptor": {"2": {"bytesReturned": 32}}}})") << 2 << 7;
}

void TestDiskDevice::busTypeOfDisk()
{
    QFETCH(QByteArray, change);
    QFETCH(qint32, diskNumber);
    QFETCH(qint32, busType);
    applyProfileChange(change);
    QCOMPARE(CDiskDevice().GetBusTypeOfDisk(diskNumber), busType);
}

void TestDiskDevice::busTypeOfVolume_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<char>("letter");
    QTest::addColumn<qint32>("busType");
    QTest::addColumn<int>("diskOpens");

    QTest::newRow("stick") << QByteArray() << 'E' << 7 << 1;
    QTest::newRow("SD card") << QByteArray() << 'F' << 12 << 1;
    QTest::newRow("extents fail: no disk asked") << QByteArray(R"({"faults": {"extentsFails": ["E:"]}})") << 'E'
                                                 << -1 << 0;
}

void TestDiskDevice::busTypeOfVolume()
{
    QFETCH(QByteArray, change);
    QFETCH(char, letter);
    QFETCH(qint32, busType);
    QFETCH(int, diskOpens);
    applyProfileChange(change);
    QCOMPARE(CDiskDevice().GetBusType(letter), busType);
    int opens = 0;
    const auto trace = host::deviceTrace();
    for (auto it = trace.opens.begin(); it != trace.opens.end(); ++it) {
        if (it.key().contains("PhysicalDrive"))
            opens += it.value();
    }
    QCOMPARE(opens, diskOpens);
}

void TestDiskDevice::sizeAndModel_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<qint32>("diskNumber");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("model");

    const qint64 untouchedSize = 77;
    const QByteArray untouchedModel = "untouched";
    QTest::newRow("stick") << QByteArray() << 2 << Q_INT64_C(15726735360)
                           << QByteArray("KingstonDataTraveler 3.0PMAP");
    QTest::newRow("empty vendor") << QByteArray() << 3 << Q_INT64_C(31914086400) << QByteArray("SD SC32G8.0");
    QTest::newRow("vendor offset 0")
        << QByteArray(R"({"faults": {"descriptor": {"2": {"vendorOffset": 0}}}})") << 2 << Q_INT64_C(15726735360)
        << QByteArray("DataTraveler 3.0PMAP");
    QTest::newRow("product offset past the answer")
        << QByteArray(R"({"faults": {"descriptor": {"2": {"productOffset": 70000}}}})") << 2
        << Q_INT64_C(15726735360) << QByteArray("KingstonPMAP");
    QTest::newRow("answer cut after the vendor")
        << QByteArray(R"({"faults": {"descriptor": {"2": {"bytesReturned": 49}}}})") << 2 << Q_INT64_C(15726735360)
        << QByteArray("Kingston");
    QTest::newRow("geometry fails") << QByteArray(R"({"faults": {"geometryFails": [2]}})") << 2 << untouchedSize
                                    << untouchedModel;
    QTest::newRow("property request fails") << QByteArray(R"({"faults": {"propertyQueryFails": [2]}})") << 2
                                            << untouchedSize << untouchedModel;
    QTest::newRow("disk open fails") << QByteArray(R"({"faults": {"diskOpenFails": [2]}})") << 2 << untouchedSize
                                     << untouchedModel;
    QTest::newRow("no such disk") << QByteArray() << 8 << untouchedSize << untouchedModel;
}

void TestDiskDevice::sizeAndModel()
{
    QFETCH(QByteArray, change);
    QFETCH(qint32, diskNumber);
    QFETCH(qint64, size);
    QFETCH(QByteArray, model);
    applyProfileChange(change);

    qint64 gotSize = 77;
    QByteArray gotModel = "untouched";
    CDiskDevice().GetDiskSizeAndModel(diskNumber, gotSize, gotModel);
    QCOMPARE(gotSize, size);
    QCOMPARE(gotModel, model);
}

void TestDiskDevice::openModesAndBufferSizes()
{
    const CDiskDevice device;
    device.GetDiskNumber('E');
    device.GetBusTypeOfDisk(2);
    qint64 size = 0;
    QByteArray model;
    device.GetDiskSizeAndModel(2, size, model);

    const host::DeviceTrace trace = host::deviceTrace();
    QCOMPARE(trace.openOrder.size(), 3);
    QCOMPARE(trace.openOrder.at(0).path, kE);
    QCOMPARE(trace.openOrder.at(0).flags, 0u);
    for (int i = 1; i < 3; ++i) {
        QCOMPARE(trace.openOrder.at(i).path, kDisk2);
        QCOMPARE(trace.openOrder.at(i).flags, platform::device::kAttributeNormal);
    }
    for (const host::DeviceOpen &open : trace.openOrder) {
        QCOMPARE(open.access, kReadWrite);
        QCOMPARE(open.share, kShareReadWrite);
    }
    QCOMPARE(trace.outputSizes.value(platform::device::kIoctlVolumeGetDiskExtents), QList<quint32>{800});
    QCOMPARE(trace.outputSizes.value(platform::device::kIoctlStorageQueryProperty), (QList<quint32>{551, 65536}));
    QCOMPARE(trace.outputSizes.value(platform::device::kIoctlDiskGetDriveGeometry), QList<quint32>{24});
}

void TestDiskDevice::systemDirectory_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QString>("directory");

    QTest::newRow("demo") << QByteArray() << QStringLiteral("C:\\Windows\\system32");
    QTest::newRow("call fails") << QByteArray(R"({"faults": {"systemDirectoryFails": true}})") << QString();
    QTest::newRow("longer than the buffer")
        << ("{\"systemDirectory\": \"C:\\\\" + QByteArray(300, 'x') + "\"}") << QString();
    QTest::newRow("259 characters fit")
        << ("{\"systemDirectory\": \"C:\\\\" + QByteArray(256, 'x') + "\"}")
        << (QStringLiteral("C:\\") + QString(256, QLatin1Char('x')));
}

void TestDiskDevice::systemDirectory()
{
    QFETCH(QByteArray, change);
    QFETCH(QString, directory);
    applyProfileChange(change);
    QCOMPARE(platform::systemDirectory(), directory);
}

void TestDiskDevice::volumeList()
{
    const QList<platform::MountedVolume> volumes = platform::mountedVolumes();
    QStringList listed;
    for (const platform::MountedVolume &volume : volumes)
        listed << volume.rootPath + QLatin1Char('|') + volume.name;
    QCOMPARE(listed, (QStringList{QStringLiteral("C:\\|Windows"), QStringLiteral("D:\\|Data"),
                                  QStringLiteral("E:\\|KINGSTON"), QStringLiteral("F:\\|SDCARD")}));
}

QTEST_GUILESS_MAIN(TestDiskDevice)
#include "tst_disk_device.moc"
