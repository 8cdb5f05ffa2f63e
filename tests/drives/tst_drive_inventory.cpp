#include "drive_test_support.h"
#include "drives/disk_device.h"
#include "drives/drive_scan.h"
#include "drives/get_driver_info.h"
#include "drives/init_disk_info_thd.h"
#include "drives/usb_report.h"
#include "platform/devices.h"
#include "platform/host/device_trace.h"

#include <QDir>
#include <QJsonDocument>
#include <QThread>
#include <QtTest>

using namespace drive_test;

// The drive inventory against simulated machines: what a scan lists, what
// it asks the devices, what it reports, and when the cache rescans.
class TestDriveInventory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void busTypeTable_data();
    void busTypeTable();
    void scan_data();
    void scan();
    void busTypeThroughTheDevice_data();
    void busTypeThroughTheDevice();
    void scanAsksEachDeviceOnce();
    void normalRunsKeepNoTrace();
    void scanMatchesPlainAlgorithm_data();
    void scanMatchesPlainAlgorithm();
    void cachedCallTouchesNoDevice();
    void refreshRescansAndReportsAgain();
    void emptyScanRescansOnNextCall();
    void handedOutListsAreCopies();
    void reportTexts_data();
    void reportTexts();
    void debugLinesOfAScan();
    void concurrentScansDoNotOverlap();
    void scanThreadRebuildsTheCache();

private:
    MachineFixture *m_machine = nullptr;
};

namespace {

QJsonArray array(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).array();
}

QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// The scan as written out plainly: every volume asked for its disk number
// and then for its bus type (which asks for the disk number again).
QList<DriveRecord> plainScan(QList<qint32> *usbOrSd)
{
    const QString systemDrive = drive_scan::textUpToColon(platform::systemDirectory());
    const CDiskDevice device;
    QList<DriveRecord> records;
    for (const platform::MountedVolume &volume : platform::mountedVolumes()) {
        DriveRecord record;
        record.driveLetter = drive_scan::textUpToColon(QDir::toNativeSeparators(volume.rootPath));
        record.volumeName = volume.name;
        record.isSystemDrive = !systemDrive.isEmpty() && record.driveLetter == systemDrive;
        const char letter = record.driveLetter.isEmpty() ? '\0' : record.driveLetter.toLatin1().at(0);
        record.diskNumber = device.GetDiskNumber(letter);
        const qint32 busType = device.GetBusType(letter);
        if (drive_scan::classifyBusType(busType) == drive_scan::BusClass::LeftOut)
            continue;
        record.isLocalDisk = drive_scan::classifyBusType(busType) == drive_scan::BusClass::Local;
        if (!record.isLocalDisk && !usbOrSd->contains(record.diskNumber))
            usbOrSd->append(record.diskNumber);
        records.append(record);
    }
    return records;
}

} // namespace

void TestDriveInventory::init()
{
    m_machine = new MachineFixture;
    QVERIFY(m_machine->isValid());
    host::resetDeviceTrace();
}

void TestDriveInventory::cleanup()
{
    QCOMPARE(host::deviceTrace().openNow, 0);
    delete m_machine;
    m_machine = nullptr;
}

void TestDriveInventory::busTypeTable_data()
{
    QTest::addColumn<qint32>("busType");
    QTest::addColumn<int>("busClass");

    const int local = int(drive_scan::BusClass::Local);
    const int usb = int(drive_scan::BusClass::UsbOrSd);
    const int out = int(drive_scan::BusClass::LeftOut);
    const int classes[] = {out, local, local, local, out, out, out, usb, local, out, local, local, usb};
    QTest::newRow("-1 failed query") << -1 << out;
    for (int bus = 0; bus < 13; ++bus)
        QTest::addRow("bus %d", bus) << bus << classes[bus];
    for (int bus = 13; bus <= 20; ++bus)
        QTest::addRow("bus %d", bus) << bus << out;
    QTest::newRow("bus 0x7fffffff") << 0x7fffffff << out;
}

void TestDriveInventory::busTypeTable()
{
    QFETCH(qint32, busType);
    QFETCH(int, busClass);
    QCOMPARE(int(drive_scan::classifyBusType(busType)), busClass);
}

void TestDriveInventory::scan_data()
{
    QTest::addColumn<QByteArray>("disks");      // JSON array, empty: the demo machine's
    QTest::addColumn<QByteArray>("volumes");    // JSON array, empty: the demo machine's
    QTest::addColumn<QByteArray>("changes");    // JSON object merged into the profile
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QByteArray>("report");     // attribute text, empty: no event

    const QByteArray demoReport = "{\"USBinfo\": {\"USB2\": [KingstonDataTraveler 3.0PMAP, 14.65 GB],"
                                  "\"USB3\": [SD SC32G8.0, 29.72 GB]}}";
    const QStringList demoRecords{"C:|Windows|0|local|system", "D:|Data|1|local", "E:|KINGSTON|2|usb",
                                  "F:|SDCARD|3|usb"};
    QTest::newRow("demo machine") << QByteArray() << QByteArray() << QByteArray() << demoRecords << demoReport;

    QTest::newRow("two partitions of one stick")
        << QByteArray(R"([{"number": 0, "bus": 11, "vendor": "ATA", "product": "SSD", "revision": "1",
                           "cylinders": 1000, "tracksPerCylinder": 255, "sectorsPerTrack": 63, "bytesPerSector": 512},
                          {"number": 4, "bus": 7, "vendor": "Sandisk ", "product": "Cruzer", "revision": "1.00",
                           "cylinders": 1912, "tracksPerCylinder": 255, "sectorsPerTrack": 63, "bytesPerSector": 512}])")
        << QByteArray(R"([{"root": "C:\\", "label": "OS", "disk": 0}, {"root": "G:\\", "label": "PART1", "disk": 4},
                          {"root": "H:\\", "label": "PART2", "disk": 4}])")
        << QByteArray() << QStringList{"C:|OS|0|local|system", "G:|PART1|4|usb", "H:|PART2|4|usb"}
        << QByteArray("{\"USBinfo\": {\"USB4\": [Sandisk Cruzer1.00, 14.65 GB]}}");

    const QByteArray nvmeDisks = R"([{"number": 0, "bus": 17, "vendor": "", "product": "Samsung SSD 980",
                                      "revision": "1B4Q", "cylinders": 60801, "tracksPerCylinder": 255,
                                      "sectorsPerTrack": 63, "bytesPerSector": 512},
                                     {"number": 1, "bus": 11, "vendor": "ATA", "product": "HDD", "revision": "1",
                                      "cylinders": 1000, "tracksPerCylinder": 255, "sectorsPerTrack": 63,
                                      "bytesPerSector": 512}])";
    const QByteArray nvmeVolumes = R"([{"root": "C:\\", "label": "Windows", "disk": 0},
                                       {"root": "D:\\", "label": "Data", "disk": 1}])";
    QTest::newRow("NVMe system disk") << nvmeDisks << nvmeVolumes << QByteArray() << QStringList{"D:|Data|1|local"}
                                      << QByteArray();
    QByteArray virtualDisks = nvmeDisks;
    virtualDisks.replace("\"bus\": 17", "\"bus\": 15");
    QTest::newRow("file-backed virtual system disk") << virtualDisks << nvmeVolumes << QByteArray()
                                                     << QStringList{"D:|Data|1|local"} << QByteArray();

    QTest::newRow("system directory fails")
        << QByteArray() << QByteArray() << QByteArray(R"({"faults": {"systemDirectoryFails": true}})")
        << QStringList{"C:|Windows|0|local", "D:|Data|1|local", "E:|KINGSTON|2|usb", "F:|SDCARD|3|usb"}
        << demoReport;
    QTest::newRow("system drive compared by exact text")
        << QByteArray() << QByteArray() << QByteArray(R"({"systemDirectory": "c:\\windows\\system32"})")
        << QStringList{"C:|Windows|0|local", "D:|Data|1|local", "E:|KINGSTON|2|usb", "F:|SDCARD|3|usb"}
        << demoReport;
    QTest::newRow("system directory on D:")
        << QByteArray() << QByteArray() << QByteArray(R"({"systemDirectory": "D:\\Windows\\system32"})")
        << QStringList{"C:|Windows|0|local", "D:|Data|1|local|system", "E:|KINGSTON|2|usb", "F:|SDCARD|3|usb"}
        << demoReport;
    QTest::newRow("stick's volume cannot be opened")
        << QByteArray() << QByteArray() << QByteArray(R"({"faults": {"volumeOpenFails": ["E:"]}})")
        << QStringList{"C:|Windows|0|local|system", "D:|Data|1|local", "F:|SDCARD|3|usb"}
        << QByteArray("{\"USBinfo\": {\"USB3\": [SD SC32G8.0, 29.72 GB]}}");
    QTest::newRow("data volume's extents request fails")
        << QByteArray() << QByteArray() << QByteArray(R"({"faults": {"extentsFails": ["D:\\"]}})")
        << QStringList{"C:|Windows|0|local|system", "E:|KINGSTON|2|usb", "F:|SDCARD|3|usb"} << demoReport;
    QTest::newRow("SD card's disk cannot be opened")
        << QByteArray() << QByteArray() << QByteArray(R"({"faults": {"diskOpenFails": [3]}})")
        << QStringList{"C:|Windows|0|local|system", "D:|Data|1|local", "E:|KINGSTON|2|usb"}
        << QByteArray("{\"USBinfo\": {\"USB2\": [KingstonDataTraveler 3.0PMAP, 14.65 GB]}}");
    QTest::newRow("stick's size query fails")
        << QByteArray() << QByteArray() << QByteArray(R"({"faults": {"geometryFails": [2]}})") << demoRecords
        << QByteArray("{\"USBinfo\": {\"USB2\": [, 0.00 GB],\"USB3\": [SD SC32G8.0, 29.72 GB]}}");
    QTest::newRow("volume without a drive letter")
        << QByteArray() << QByteArray(R"([{"root": "\\\\?\\Volume{1234}\\", "label": "Recovery", "disk": 0},
                                         {"root": "C:\\", "label": "Windows", "disk": 0}])")
        << QByteArray() << QStringList{"C:|Windows|0|local|system"} << QByteArray();
    QTest::newRow("volume on a disk the machine lacks")
        << QByteArray() << QByteArray(R"([{"root": "C:\\", "label": "Windows", "disk": 0},
                                         {"root": "K:\\", "label": "Ghost", "disk": 9}])")
        << QByteArray() << QStringList{"C:|Windows|0|local|system"} << QByteArray();
    QTest::newRow("not administrator") << QByteArray() << QByteArray() << QByteArray(R"({"administrator": false})")
                                       << QStringList() << QByteArray();
    QTest::newRow("no volumes") << QByteArray() << QByteArray("[]") << QByteArray() << QStringList() << QByteArray();
}

void TestDriveInventory::scan()
{
    QFETCH(QByteArray, disks);
    QFETCH(QByteArray, volumes);
    QFETCH(QByteArray, changes);
    QFETCH(QStringList, records);
    QFETCH(QByteArray, report);

    QJsonObject profile = m_machine->profile();
    if (!disks.isEmpty())
        profile.insert(QStringLiteral("disks"), array(disks));
    if (!volumes.isEmpty())
        profile.insert(QStringLiteral("volumes"), array(volumes));
    const QJsonObject change = object(changes);
    for (auto it = change.begin(); it != change.end(); ++it)
        profile.insert(it.key(), it.value());
    m_machine->setProfile(profile);

    ReportRecorder recorder;
    QCOMPARE(describe(CGetDriverInfo::GetInstance()->GetDriverList(true)), records);
    const QList<SentEvent> events = recorder.events();
    if (report.isEmpty()) {
        QCOMPARE(events.size(), 0);
        return;
    }
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.at(0).window, QByteArray("WriteProtection"));
    QCOMPARE(events.at(0).activity, QByteArray("Info_USBinfo"));
    QCOMPARE(events.at(0).attribute, report);
}

void TestDriveInventory::busTypeThroughTheDevice_data()
{
    QTest::addColumn<int>("bus");
    QTest::addColumn<QString>("listedAs");

    const char *expected[] = {"", "local", "local", "local", "", "", "", "usb", "local", "", "local", "local", "usb"};
    for (int bus = 0; bus <= 20; ++bus)
        QTest::addRow("bus %d", bus) << bus << QString::fromLatin1(bus < 13 ? expected[bus] : "");
}

void TestDriveInventory::busTypeThroughTheDevice()
{
    QFETCH(int, bus);
    QFETCH(QString, listedAs);
    setStorage(*m_machine, QJsonArray{disk(5, bus)}, QJsonArray{volume(QStringLiteral("E:\\"), QStringLiteral("X"), 5)});

    const QStringList listed = describe(CGetDriverInfo::GetInstance()->GetDriverList(true));
    if (listedAs.isEmpty())
        QCOMPARE(listed, QStringList());
    else
        QCOMPARE(listed, QStringList{QStringLiteral("E:|X|5|") + listedAs});
}

void TestDriveInventory::scanAsksEachDeviceOnce()
{
    // Two partitions on the system disk, two on a stick, one SD card.
    setStorage(*m_machine,
               QJsonArray{disk(0, 11), disk(2, 7), disk(3, 12)},
               QJsonArray{volume(QStringLiteral("C:\\"), QStringLiteral("OS"), 0),
                          volume(QStringLiteral("D:\\"), QStringLiteral("Data"), 0),
                          volume(QStringLiteral("E:\\"), QStringLiteral("A"), 2),
                          volume(QStringLiteral("F:\\"), QStringLiteral("B"), 2),
                          volume(QStringLiteral("G:\\"), QStringLiteral("SD"), 3)});
    ReportRecorder recorder;
    CGetDriverInfo::GetInstance()->GetDriverList(true);

    const host::DeviceTrace trace = host::deviceTrace();
    for (const char letter : {'C', 'D', 'E', 'F', 'G'}) {
        const QByteArray path = QByteArray("\\\\.\\") + letter + ':';
        QCOMPARE(trace.opens.value(path), 1);
        QCOMPARE(trace.requestCount(path, platform::device::kIoctlVolumeGetDiskExtents), 1);
    }
    const quint32 property = platform::device::kIoctlStorageQueryProperty;
    const quint32 geometry = platform::device::kIoctlDiskGetDriveGeometry;
    // Disk 0: its bus type only. Disks 2 and 3: bus type, then the report's
    // size and model through the same open.
    QCOMPARE(trace.opens.value("\\\\.\\PhysicalDrive0"), 1);
    QCOMPARE(trace.requestCount("\\\\.\\PhysicalDrive0", property), 1);
    QCOMPARE(trace.requestCount("\\\\.\\PhysicalDrive0", geometry), 0);
    for (const QByteArray &path : {QByteArray("\\\\.\\PhysicalDrive2"), QByteArray("\\\\.\\PhysicalDrive3")}) {
        QCOMPARE(trace.opens.value(path), 1);
        QCOMPARE(trace.requestCount(path, property), 2);
        QCOMPARE(trace.requestCount(path, geometry), 1);
    }
    QCOMPARE(trace.totalOpens(), 5 + 3); // volumes + distinct disks
    QCOMPARE(trace.systemDirectoryCalls, 1);
    QCOMPARE(trace.volumeListCalls, 1);
    QCOMPARE(trace.mostOpenAtOnce, 1);
    QCOMPARE(recorder.events().size(), 1);
    QCOMPARE(recorder.events().at(0).attribute,
             QByteArray("{\"USBinfo\": {\"USB2\": [VendorProduct1.0, 14.65 GB],\"USB3\": [VendorProduct1.0, 14.65 GB]}}"));
}

void TestDriveInventory::normalRunsKeepNoTrace()
{
    // Without a test asking, scans leave no record behind, however many.
    host::stopDeviceTrace();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(CGetDriverInfo::GetInstance()->GetDriverList(true).size(), 4);
    host::DeviceTrace trace = host::deviceTrace();
    QCOMPARE(trace.totalOpens(), 0);
    QVERIFY(trace.openOrder.isEmpty());
    QVERIFY(trace.requests.isEmpty());
    QVERIFY(trace.outputSizes.isEmpty());
    QCOMPARE(trace.openNow, 0);
    QCOMPARE(trace.mostOpenAtOnce, 1); // handles are still counted

    host::resetDeviceTrace();
    QCOMPARE(CGetDriverInfo::GetInstance()->GetDriverList(true).size(), 4);
    trace = host::deviceTrace();
    QCOMPARE(trace.totalOpens(), 4 + 4);
    QCOMPARE(trace.openOrder.size(), 4 + 4);
}

void TestDriveInventory::scanMatchesPlainAlgorithm_data()
{
    QTest::addColumn<QByteArray>("faults");

    QTest::newRow("no faults") << QByteArray("{}");
    QTest::newRow("one partition's extents fail") << QByteArray(R"({"extentsFails": ["F:"]})");
    QTest::newRow("stick's bus query fails") << QByteArray(R"({"propertyQueryFails": [2]})");
    QTest::newRow("system directory fails") << QByteArray(R"({"systemDirectoryFails": true})");
    QTest::newRow("short descriptors") << QByteArray(R"({"descriptor": {"0": {"bytesReturned": 20}}})");
    QTest::newRow("SD card's size query fails") << QByteArray(R"({"geometryFails": [3]})");
}

void TestDriveInventory::scanMatchesPlainAlgorithm()
{
    QFETCH(QByteArray, faults);
    setStorage(*m_machine, QJsonArray{disk(0, 11), disk(1, 17), disk(2, 7), disk(3, 12), disk(4, 0)},
               QJsonArray{volume(QStringLiteral("C:\\"), QStringLiteral("OS"), 1),
                          volume(QStringLiteral("D:\\"), QStringLiteral("Data"), 0),
                          volume(QStringLiteral("E:\\"), QStringLiteral("A"), 2),
                          volume(QStringLiteral("F:\\"), QStringLiteral("B"), 2),
                          volume(QStringLiteral("G:\\"), QStringLiteral("SD"), 3),
                          volume(QStringLiteral("H:\\"), QStringLiteral("Odd"), 4),
                          volume(QStringLiteral("I:\\"), QStringLiteral("More"), 0)});
    m_machine->setProfileEntry(QStringLiteral("faults"), object(faults));

    QList<qint32> plainUsb;
    const QList<DriveRecord> plain = plainScan(&plainUsb);
    QList<UsbDiskFacts> usb;
    const QList<DriveRecord> scanned = drive_scan::scanVolumes(&usb);
    QCOMPARE(describe(scanned), describe(plain));
    QList<qint32> usbNumbers;
    for (const UsbDiskFacts &facts : usb) {
        usbNumbers.append(facts.diskNumber);
        // The facts read during the scan are those a separate query gives.
        qint64 size = 0;
        QByteArray model;
        CDiskDevice().GetDiskSizeAndModel(facts.diskNumber, size, model);
        QCOMPARE(facts.size, size);
        QCOMPARE(facts.model, model);
    }
    QCOMPARE(usbNumbers, plainUsb);
}

void TestDriveInventory::cachedCallTouchesNoDevice()
{
    ReportRecorder recorder;
    CGetDriverInfo *inventory = CGetDriverInfo::GetInstance();
    QCOMPARE(inventory, CGetDriverInfo::GetInstance());
    const QList<DriveRecord> scanned = inventory->GetDriverList(true);
    QCOMPARE(scanned.size(), 4);
    host::resetDeviceTrace();
    recorder.clear();

    // The machine changes, but a cached call neither sees it nor asks anything.
    setStorage(*m_machine, QJsonArray{disk(0, 11)}, QJsonArray{volume(QStringLiteral("C:\\"), QStringLiteral("OS"), 0)});
    for (int i = 0; i < 3; ++i)
        QCOMPARE(inventory->GetDriverList(false), scanned);

    const host::DeviceTrace trace = host::deviceTrace();
    QCOMPARE(trace.totalOpens(), 0);
    QCOMPARE(trace.systemDirectoryCalls, 0);
    QCOMPARE(trace.volumeListCalls, 0);
    QCOMPARE(recorder.events().size(), 0);
}

void TestDriveInventory::refreshRescansAndReportsAgain()
{
    ReportRecorder recorder;
    CGetDriverInfo *inventory = CGetDriverInfo::GetInstance();
    const QList<DriveRecord> first = inventory->GetDriverList(true);
    const QList<DriveRecord> second = inventory->GetDriverList(true);
    QCOMPARE(second, first);
    QCOMPARE(recorder.events().size(), 2);
    QCOMPARE(recorder.events().at(1).attribute, recorder.events().at(0).attribute);
    QCOMPARE(host::deviceTrace().volumeListCalls, 2);

    // A refresh sees a stick that went away.
    QJsonObject profile = m_machine->profile();
    QJsonArray volumes = profile.value(QStringLiteral("volumes")).toArray();
    volumes.removeAt(2);
    profile.insert(QStringLiteral("volumes"), volumes);
    m_machine->setProfile(profile);
    QCOMPARE(describe(inventory->GetDriverList(true)),
             (QStringList{"C:|Windows|0|local|system", "D:|Data|1|local", "F:|SDCARD|3|usb"}));
    QCOMPARE(recorder.events().size(), 3);
    QCOMPARE(recorder.events().at(2).attribute, QByteArray("{\"USBinfo\": {\"USB3\": [SD SC32G8.0, 29.72 GB]}}"));
}

void TestDriveInventory::emptyScanRescansOnNextCall()
{
    setStorage(*m_machine, QJsonArray{disk(0, 17)}, QJsonArray{volume(QStringLiteral("C:\\"), QStringLiteral("OS"), 0)});
    ReportRecorder recorder;
    CGetDriverInfo *inventory = CGetDriverInfo::GetInstance();
    QVERIFY(inventory->GetDriverList(true).isEmpty());
    QVERIFY(inventory->GetDriverList(false).isEmpty());
    QCOMPARE(host::deviceTrace().volumeListCalls, 2);
    QCOMPARE(host::deviceTrace().opens.value("\\\\.\\C:"), 2);
    QCOMPARE(recorder.events().size(), 0);

    // Once a stick appears, the next plain call finds and reports it.
    setStorage(*m_machine, QJsonArray{disk(0, 17), disk(2, 7)},
               QJsonArray{volume(QStringLiteral("C:\\"), QStringLiteral("OS"), 0),
                          volume(QStringLiteral("E:\\"), QStringLiteral("STICK"), 2)});
    QCOMPARE(describe(inventory->GetDriverList(false)), QStringList{"E:|STICK|2|usb"});
    QCOMPARE(recorder.events().size(), 1);
    QCOMPARE(recorder.events().at(0).attribute, QByteArray("{\"USBinfo\": {\"USB2\": [VendorProduct1.0, 14.65 GB]}}"));
}

void TestDriveInventory::handedOutListsAreCopies()
{
    CGetDriverInfo *inventory = CGetDriverInfo::GetInstance();
    QList<DriveRecord> kept = inventory->GetDriverList(true);
    const QStringList before = describe(kept);
    kept[0].volumeName = QStringLiteral("changed by the caller");
    QCOMPARE(describe(inventory->GetDriverList(false)), before);

    const QList<DriveRecord> old = inventory->GetDriverList(false);
    setStorage(*m_machine, QJsonArray{disk(0, 11)}, QJsonArray{volume(QStringLiteral("C:\\"), QStringLiteral("OS"), 0)});
    inventory->GetDriverList(true);
    QCOMPARE(describe(old), before);
}

void TestDriveInventory::reportTexts_data()
{
    QTest::addColumn<QByteArray>("faults");
    QTest::addColumn<QByteArray>("attribute");

    QTest::newRow("two disks") << QByteArray("{}")
                               << QByteArray("{\"USBinfo\": {\"USB2\": [KingstonDataTraveler 3.0PMAP, 14.65 GB],"
                                             "\"USB3\": [SD SC32G8.0, 29.72 GB]}}");
    QTest::newRow("second disk's size query fails")
        << QByteArray(R"({"geometryFails": [3]})")
        << QByteArray("{\"USBinfo\": {\"USB2\": [KingstonDataTraveler 3.0PMAP, 14.65 GB],\"USB3\": [, 0.00 GB]}}");
    QTest::newRow("stick without vendor offset")
        << QByteArray(R"({"descriptor": {"2": {"vendorOffset": 0}}})")
        << QByteArray("{\"USBinfo\": {\"USB2\": [DataTraveler 3.0PMAP, 14.65 GB],"
                      "\"USB3\": [SD SC32G8.0, 29.72 GB]}}");
}

void TestDriveInventory::reportTexts()
{
    QFETCH(QByteArray, faults);
    QFETCH(QByteArray, attribute);
    m_machine->setProfileEntry(QStringLiteral("faults"), object(faults));

    QList<UsbDiskFacts> usb;
    drive_scan::scanVolumes(&usb);
    ReportRecorder recorder;
    DebugLog log;
    ReportUsbInventory(usb);
    QCOMPARE(recorder.events().size(), 1);
    QCOMPARE(recorder.events().at(0).attribute, attribute);
    // Each entry is written to the debug log as it stands in the text.
    const QStringList lines = log.lines();
    QCOMPARE(lines.size(), 2);
    QVERIFY2(attribute.contains(lines.at(0).toLocal8Bit() + ','), qPrintable(lines.at(0)));
    QVERIFY2(attribute.contains(lines.at(1).toLocal8Bit() + "}}"), qPrintable(lines.at(1)));

    recorder.clear();
    ReportUsbInventory({});
    QCOMPARE(recorder.events().size(), 0);
}

void TestDriveInventory::debugLinesOfAScan()
{
    ReportRecorder recorder;
    DebugLog log;
    CGetDriverInfo::GetInstance()->GetDriverList(true);
    QCOMPARE(log.lines(), (QStringList{"C:\\", "D:\\", "E:\\", "F:\\",
                                       "\"USB2\": [KingstonDataTraveler 3.0PMAP, 14.65 GB]",
                                       "\"USB3\": [SD SC32G8.0, 29.72 GB]"}));
}

namespace {

class ScanCaller : public QThread
{
public:
    QList<DriveRecord> result;

protected:
    void run() override { result = CGetDriverInfo::GetInstance()->GetDriverList(true); }
};

} // namespace

void TestDriveInventory::concurrentScansDoNotOverlap()
{
    // Slow devices widen the window in which two scans could meet.
    m_machine->setProfileEntry(QStringLiteral("faults"), QJsonObject{{QStringLiteral("deviceDelayMs"), 5}});
    ReportRecorder recorder;
    ScanCaller first, second;
    first.start();
    second.start();
    QVERIFY(first.wait(60000));
    QVERIFY(second.wait(60000));

    QCOMPARE(first.result.size(), 4);
    QCOMPARE(second.result, first.result);
    const host::DeviceTrace trace = host::deviceTrace();
    QCOMPARE(trace.volumeListCalls, 2);
    QCOMPARE(trace.mostOpenAtOnce, 1);
    QCOMPARE(recorder.events().size(), 2);
}

void TestDriveInventory::scanThreadRebuildsTheCache()
{
    CGetDriverInfo *inventory = CGetDriverInfo::GetInstance();
    setStorage(*m_machine, QJsonArray{disk(0, 11)}, QJsonArray{volume(QStringLiteral("C:\\"), QStringLiteral("OS"), 0)});
    QCOMPARE(inventory->GetDriverList(true).size(), 1);
    setStorage(*m_machine, QJsonArray{disk(0, 11), disk(2, 7)},
               QJsonArray{volume(QStringLiteral("C:\\"), QStringLiteral("OS"), 0),
                          volume(QStringLiteral("E:\\"), QStringLiteral("STICK"), 2)});
    ReportRecorder recorder;
    CInitDiskInfoThd thread;
    thread.start();
    QVERIFY(thread.wait(60000));
    host::resetDeviceTrace();
    QCOMPARE(describe(inventory->GetDriverList(false)), (QStringList{"C:|OS|0|local|system", "E:|STICK|2|usb"}));
    QCOMPARE(host::deviceTrace().totalOpens(), 0);
    QCOMPARE(recorder.events().size(), 1);
}

QTEST_GUILESS_MAIN(TestDriveInventory)
#include "tst_drive_inventory.moc"
