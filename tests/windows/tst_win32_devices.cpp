// Device queries against the system's own storage stack: the byte layouts
// the parsers read, checked against the Windows headers, and the parsers fed
// with the buffers the system really returns (Wine answers for C: and
// PhysicalDrive0). Read-only requests; opening a device needs administrator
// rights, so on a real machine without them the live checks are skipped.

#include "drives/disk_device.h"
#include "drives/get_driver_info.h"
#include "platform/bytes/device_buffers.h"
#include "platform/devices.h"
#include "platform/volume_control.h"

#include <QtTest>

#include <windows.h>
#include <winioctl.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace layout = platform::layout;

namespace {

constexpr quint32 kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr quint32 kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr int kDisksToTry = 8;

QList<char> volumeLetters()
{
    QList<char> letters;
    const DWORD mask = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (mask & (1u << i))
            letters.append(char('A' + i));
    }
    return letters;
}

bool openVolume(platform::DeviceHandle &handle, char letter)
{
    char path[] = "\\\\.\\c:";
    path[4] = letter;
    return handle.open(path, kReadWrite, kShareReadWrite, 0);
}

bool openDisk(platform::DeviceHandle &handle, int number)
{
    char path[50] = {};
    std::snprintf(path, sizeof path, "\\\\.\\PhysicalDrive%d", number);
    return handle.open(path, kReadWrite, kShareReadWrite, FILE_ATTRIBUTE_NORMAL);
}

// The standard descriptor of an open disk, as the system writes it.
bool readDescriptor(const platform::DeviceHandle &disk, QByteArray *buffer, quint32 *returned)
{
    *buffer = QByteArray(65536, '\0');
    reinterpret_cast<STORAGE_DEVICE_DESCRIPTOR *>(buffer->data())->Size = DWORD(buffer->size());
    STORAGE_PROPERTY_QUERY query = {};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    return disk.control(IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, buffer->data(), quint32(buffer->size()),
                        returned);
}

// Vendor, product and revision through the header's own structure.
QByteArray modelThroughHeader(const QByteArray &buffer, quint32 returned)
{
    const auto *descriptor = reinterpret_cast<const STORAGE_DEVICE_DESCRIPTOR *>(buffer.constData());
    QByteArray model;
    for (DWORD offset : {descriptor->VendorIdOffset, descriptor->ProductIdOffset, descriptor->ProductRevisionOffset}) {
        if (offset != 0 && offset < returned)
            model += QByteArray(buffer.constData() + offset, int(qstrnlen(buffer.constData() + offset, returned - offset)));
    }
    return model;
}

} // namespace

class TestWin32Devices : public QObject
{
    Q_OBJECT

private slots:
    // The constants the byte parsers were written from, against the
    // Windows headers.
    void layoutsMatchTheHeaders_data()
    {
        QTest::addColumn<int>("windows");
        QTest::addColumn<int>("ours");

        QTest::newRow("extents header") << int(offsetof(VOLUME_DISK_EXTENTS, Extents)) << layout::kExtentsHeaderSize;
        QTest::newRow("extent size") << int(sizeof(DISK_EXTENT)) << layout::kExtentSize;
        QTest::newRow("extent disk number") << int(offsetof(DISK_EXTENT, DiskNumber)) << layout::kExtentDiskNumberOffset;
        QTest::newRow("extent start") << int(offsetof(DISK_EXTENT, StartingOffset)) << layout::kExtentStartingOffset;
        QTest::newRow("extent length") << int(offsetof(DISK_EXTENT, ExtentLength)) << layout::kExtentLengthOffset;
        QTest::newRow("descriptor size field") << int(offsetof(STORAGE_DEVICE_DESCRIPTOR, Size))
                                               << layout::kDescriptorSizeOffset;
        QTest::newRow("descriptor vendor") << int(offsetof(STORAGE_DEVICE_DESCRIPTOR, VendorIdOffset))
                                           << layout::kDescriptorVendorIdOffset;
        QTest::newRow("descriptor product") << int(offsetof(STORAGE_DEVICE_DESCRIPTOR, ProductIdOffset))
                                            << layout::kDescriptorProductIdOffset;
        QTest::newRow("descriptor revision") << int(offsetof(STORAGE_DEVICE_DESCRIPTOR, ProductRevisionOffset))
                                             << layout::kDescriptorRevisionOffset;
        QTest::newRow("descriptor serial") << int(offsetof(STORAGE_DEVICE_DESCRIPTOR, SerialNumberOffset))
                                           << layout::kDescriptorSerialNumberOffset;
        QTest::newRow("descriptor bus type") << int(offsetof(STORAGE_DEVICE_DESCRIPTOR, BusType))
                                             << layout::kDescriptorBusTypeOffset;
        QTest::newRow("descriptor raw length") << int(offsetof(STORAGE_DEVICE_DESCRIPTOR, RawPropertiesLength))
                                               << layout::kDescriptorRawLengthOffset;
        QTest::newRow("descriptor fixed part") << int(sizeof(STORAGE_DEVICE_DESCRIPTOR))
                                               << layout::kDescriptorFixedSize;
        QTest::newRow("property query") << int(sizeof(STORAGE_PROPERTY_QUERY)) << layout::kPropertyQuerySize;
        QTest::newRow("geometry") << int(sizeof(DISK_GEOMETRY)) << layout::kGeometrySize;
        QTest::newRow("geometry tracks") << int(offsetof(DISK_GEOMETRY, TracksPerCylinder)) << layout::kGeometryTracksOffset;
        QTest::newRow("geometry sectors") << int(offsetof(DISK_GEOMETRY, SectorsPerTrack)) << layout::kGeometrySectorsOffset;
        QTest::newRow("geometry bytes per sector") << int(offsetof(DISK_GEOMETRY, BytesPerSector))
                                                   << layout::kGeometryBytesPerSectorOffset;
        QTest::newRow("extents request") << int(IOCTL_VOLUME_GET_VOLUME_DISK_EXTENTS)
                                         << int(platform::device::kIoctlVolumeGetDiskExtents);
        QTest::newRow("property request") << int(IOCTL_STORAGE_QUERY_PROPERTY)
                                          << int(platform::device::kIoctlStorageQueryProperty);
        QTest::newRow("geometry request") << int(IOCTL_DISK_GET_DRIVE_GEOMETRY)
                                          << int(platform::device::kIoctlDiskGetDriveGeometry);
        // The headers here lack IOCTL_DISK_GET_DISK_ATTRIBUTES: its code is
        // built the way the headers build the others (function 0x3c).
        QTest::newRow("disk attributes request")
            << int(CTL_CODE(IOCTL_DISK_BASE, 0x003c, METHOD_BUFFERED, FILE_ANY_ACCESS))
            << int(platform::device::kIoctlDiskGetDiskAttributes);
        QTest::newRow("is-writable request") << int(IOCTL_DISK_IS_WRITABLE)
                                             << int(platform::device::kIoctlDiskIsWritable);
        QTest::newRow("lock request") << int(FSCTL_LOCK_VOLUME) << int(platform::device::kFsctlLockVolume);
        QTest::newRow("dismount request") << int(FSCTL_DISMOUNT_VOLUME) << int(platform::device::kFsctlDismountVolume);
        QTest::newRow("access denied") << int(ERROR_ACCESS_DENIED) << int(platform::device::kErrorAccessDenied);
        QTest::newRow("write-protected") << int(ERROR_WRITE_PROTECT) << int(platform::device::kErrorWriteProtect);
        QTest::newRow("sharing violation") << int(ERROR_SHARING_VIOLATION)
                                           << int(platform::device::kErrorSharingViolation);
    }

    void layoutsMatchTheHeaders()
    {
        QFETCH(int, windows);
        QFETCH(int, ours);
        QCOMPARE(ours, windows);
    }

    void propertyQueryMatchesTheHeader()
    {
        STORAGE_PROPERTY_QUERY query = {};
        query.PropertyId = StorageDeviceProperty;
        query.QueryType = PropertyStandardQuery;
        const QByteArray ours = platform::storageDevicePropertyQuery();
        QCOMPARE(ours.size(), int(sizeof query));
        // The parameter byte and the padding carry nothing.
        QCOMPARE(ours.left(8), QByteArray(reinterpret_cast<const char *>(&query), 8));
    }

    // The extents answer of every volume the system lets us open.
    void extentsOfRealVolumes()
    {
        int answered = 0;
        for (char letter : volumeLetters()) {
            platform::DeviceHandle volume;
            if (!openVolume(volume, letter))
                continue;
            QByteArray buffer(800, '\0');
            quint32 returned = 0;
            if (!volume.control(IOCTL_VOLUME_GET_VOLUME_DISK_EXTENTS, nullptr, 0, buffer.data(), 800, &returned))
                continue;
            ++answered;
            const auto *extents = reinterpret_cast<const VOLUME_DISK_EXTENTS *>(buffer.constData());
            const qint32 expected = extents->NumberOfDiskExtents ? qint32(extents->Extents[0].DiskNumber) : -1;
            QCOMPARE(platform::diskNumberFromExtents(buffer, returned), expected);
            QCOMPARE(CDiskDevice().GetDiskNumber(letter), expected);
        }
        if (!answered)
            QSKIP("no volume answered the extents request (administrator rights needed)");
    }

    // A disk that is not there has no attribute and no medium to ask.
    void absentDiskAnswersUnknown()
    {
        QCOMPARE(int(platform::diskReadOnlyAttribute(9999)), int(platform::DiskAttribute::Unknown));
        QCOMPARE(int(platform::mediumWritability(9999)), int(platform::Medium::Unknown));
        QCOMPARE(int(platform::dismountVolume(QStringLiteral("not a drive"))), int(platform::Dismount::Failed));
    }

    // The read-only attribute and the medium of every disk that answers,
    // against the raw answers.
    void attributesOfRealDisks()
    {
        int answered = 0;
        for (int number = 0; number < kDisksToTry; ++number) {
            platform::DeviceHandle disk;
            if (!openDisk(disk, number))
                continue;
            unsigned char raw[16] = {};
            quint32 returned = 0;
            if (disk.control(platform::device::kIoctlDiskGetDiskAttributes, nullptr, 0, raw, sizeof raw, &returned)
                && returned >= sizeof raw) {
                ++answered;
                quint64 attributes = 0;
                std::memcpy(&attributes, raw + 8, sizeof attributes);
                QCOMPARE(int(platform::diskReadOnlyAttribute(number)),
                         int(attributes & 0x2 ? platform::DiskAttribute::ReadOnly : platform::DiskAttribute::Writable));
            } else {
                QCOMPARE(int(platform::diskReadOnlyAttribute(number)), int(platform::DiskAttribute::Unknown));
            }
            const bool writable = disk.control(IOCTL_DISK_IS_WRITABLE, nullptr, 0, nullptr, 0, &returned);
            const DWORD error = writable ? 0 : disk.lastError();
            QCOMPARE(int(platform::mediumWritability(number)),
                     int(writable ? platform::Medium::Writable
                                  : error == ERROR_WRITE_PROTECT ? platform::Medium::WriteProtected
                                                                  : platform::Medium::Unknown));
        }
        if (!answered)
            QSKIP("no disk answered IOCTL_DISK_GET_DISK_ATTRIBUTES (Wine does not implement it; administrator rights needed on Windows)");
    }

    // Descriptor and geometry of every physical disk the system lets us open.
    void descriptorsOfRealDisks()
    {
        int answered = 0;
        for (int number = 0; number < kDisksToTry; ++number) {
            platform::DeviceHandle disk;
            if (!openDisk(disk, number))
                continue;
            QByteArray descriptor;
            quint32 returned = 0;
            if (!readDescriptor(disk, &descriptor, &returned))
                continue;
            ++answered;
            const auto *header = reinterpret_cast<const STORAGE_DEVICE_DESCRIPTOR *>(descriptor.constData());
            QCOMPARE(platform::busTypeFromDescriptor(descriptor, returned), qint32(header->BusType));
            QCOMPARE(platform::modelTextFromDescriptor(descriptor, returned), modelThroughHeader(descriptor, returned));
            QCOMPARE(CDiskDevice().GetBusTypeOfDisk(number), qint32(header->BusType));

            DISK_GEOMETRY geometry = {};
            if (!disk.control(IOCTL_DISK_GET_DRIVE_GEOMETRY, nullptr, 0, &geometry, sizeof geometry, &returned))
                continue;
            const quint64 expectedSize = quint64(geometry.BytesPerSector) * geometry.SectorsPerTrack
                                         * geometry.TracksPerCylinder * quint64(geometry.Cylinders.QuadPart);
            QCOMPARE(platform::sizeFromGeometry(QByteArray(reinterpret_cast<const char *>(&geometry), sizeof geometry)),
                     expectedSize);
            qint64 size = 0;
            QByteArray model;
            CDiskDevice().GetDiskSizeAndModel(number, size, model);
            QCOMPARE(quint64(size), expectedSize);
            QCOMPARE(model, modelThroughHeader(descriptor, quint32(descriptor.size())).left(layout::kModelTextMaxLength));
        }
        if (!answered)
            QSKIP("no physical disk answered the descriptor request (administrator rights needed)");
    }

    void missingDiskLeavesTheOutputs()
    {
        qint64 size = 7;
        QByteArray model("kept");
        CDiskDevice().GetDiskSizeAndModel(4000, size, model);
        QCOMPARE(size, qint64(7));
        QCOMPARE(model, QByteArray("kept"));
        QCOMPARE(CDiskDevice().GetBusTypeOfDisk(4000), -1);
        QCOMPARE(CDiskDevice().GetDiskNumber('\0'), -1);
    }

    // The whole scan over the system's volumes: every record it keeps
    // agrees with the device queries.
    void scanOfTheRealMachine()
    {
        const QString system = platform::systemDirectory();
        QVERIFY(system.size() > 2 && system.at(1) == QLatin1Char(':'));
        const QList<DriveRecord> records = CGetDriverInfo::GetInstance()->GetDriverList(true);
        for (const DriveRecord &record : records) {
            QVERIFY(record.driveLetter.size() == 2);
            const char letter = record.driveLetter.at(0).toLatin1();
            QVERIFY(record.diskNumber >= 0);
            QCOMPARE(CDiskDevice().GetDiskNumber(letter), record.diskNumber);
            const qint32 bus = CDiskDevice().GetBusType(letter);
            QCOMPARE(record.isLocalDisk, bus != 7 && bus != 12);
            QCOMPARE(record.isSystemDrive, record.driveLetter == system.left(2));
        }
    }
};

QTEST_MAIN(TestWin32Devices)
#include "tst_win32_devices.moc"
