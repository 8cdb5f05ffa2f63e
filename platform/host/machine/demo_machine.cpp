#include "machine.h"

#include "platform/registry.h"
#include "registry_hive.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

namespace host {

namespace {

QJsonObject demoDisk(int number, int bus, const char *vendor, const char *product, const char *revision,
                 int cylinders)
{
    return QJsonObject{
        {QStringLiteral("number"), number},
        {QStringLiteral("bus"), bus},
        {QStringLiteral("vendor"), QString::fromLatin1(vendor)},
        {QStringLiteral("product"), QString::fromLatin1(product)},
        {QStringLiteral("revision"), QString::fromLatin1(revision)},
        {QStringLiteral("cylinders"), cylinders},
        {QStringLiteral("tracksPerCylinder"), 255},
        {QStringLiteral("sectorsPerTrack"), 63},
        {QStringLiteral("bytesPerSector"), 512},
        {QStringLiteral("readOnly"), false},
    };
}

QJsonObject demoVolume(const char *root, const char *label, int diskNumber, const char *folder)
{
    return QJsonObject{
        {QStringLiteral("root"), QString::fromLatin1(root)},
        {QStringLiteral("label"), QString::fromLatin1(label)},
        {QStringLiteral("disk"), diskNumber},
        {QStringLiteral("folder"), QString::fromLatin1(folder)},
    };
}

QJsonObject ntfsVolume(QJsonObject volume)
{
    volume.insert(QStringLiteral("fileSystem"), QStringLiteral("NTFS"));
    return volume;
}

QJsonObject service(const char *state, const char *start, const QJsonObject &more = QJsonObject())
{
    QJsonObject entry{{QStringLiteral("state"), QString::fromLatin1(state)},
                      {QStringLiteral("start"), QString::fromLatin1(start)}};
    for (auto it = more.begin(); it != more.end(); ++it)
        entry.insert(it.key(), it.value());
    return entry;
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

bool Machine::createDemoMachine(const QString &folder)
{
    QDir().mkpath(folder);

    // A desktop PC: Windows on a SATA disk, a second SATA disk for data (NTFS),
    // a 16 GB USB stick and a 32 GB SD card.
    const QJsonObject profile{
        {QStringLiteral("administrator"), true},
        {QStringLiteral("systemDirectory"), QStringLiteral("C:\\Windows\\system32")},
        {QStringLiteral("disks"),
         QJsonArray{demoDisk(0, 11, "ATA     ", "ST1000DM010-2EP1", "CC43", 121601),
                    demoDisk(1, 11, "ATA     ", "WDC WD20EZAZ-00G", "0A80", 243201),
                    demoDisk(2, 7, "Kingston", "DataTraveler 3.0", "PMAP", 1912),
                    demoDisk(3, 12, "", "SD SC32G", "8.0", 3880)}},
        {QStringLiteral("volumes"),
         QJsonArray{demoVolume("C:\\", "Windows", 0, "drives/C"), ntfsVolume(demoVolume("D:\\", "Data", 1, "drives/D")),
                    demoVolume("E:\\", "KINGSTON", 2, "drives/E"), demoVolume("F:\\", "SDCARD", 3, "drives/F")}},
        {QStringLiteral("services"),
         // As on Windows 10 and 11: the update service takes a few seconds
         // to stop or start, and its repair service is protected and undoes a
         // switch-off of it a minute later.
         QJsonObject{{QStringLiteral("wuauserv"), service("RUNNING", "demand", {{QStringLiteral("pendingMs"), 4000}})},
                     {QStringLiteral("WaaSMedicSvc"),
                      service("RUNNING", "demand",
                              {{QStringLiteral("protected"), true}, {QStringLiteral("repairAfterMs"), 60000}})}}},
        // A disk check long enough for a person to watch its progress.
        {QStringLiteral("faults"), QJsonObject{{QStringLiteral("chkdskDurationMs"), 3000}}},
    };

    const QString run = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
    const QString medic = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\WaaSMedicSvc");
    const QString update = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\wuauserv");
    const QJsonObject keys{
        {QStringLiteral("HKEY_LOCAL_MACHINE"), QJsonObject()},
        {QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE"), QJsonObject()},
        {QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft"), QJsonObject()},
        {QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows"), QJsonObject()},
        {QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion"), QJsonObject()},
        {run, QJsonObject{{QStringLiteral("SecurityHealth"),
                           hive::encodeValue(platform::reg::kTypeExpandSz,
                                         platform::registryText(QStringLiteral(
                                             "%windir%\\system32\\SecurityHealthSystray.exe")))}}},
        {QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies"), QJsonObject()},
        {QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft"), QJsonObject()},
        {QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows"), QJsonObject()},
        {QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM"), QJsonObject()},
        {QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet"), QJsonObject()},
        {QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services"), QJsonObject()},
        {medic, QJsonObject{{QStringLiteral("Start"),
                             hive::encodeValue(platform::reg::kTypeDword, platform::registryDword(3))}}},
        {update, QJsonObject{{QStringLiteral("Start"),
                              hive::encodeValue(platform::reg::kTypeDword, platform::registryDword(3))}}},
        {QStringLiteral("HKEY_CURRENT_USER"), QJsonObject()},
        {QStringLiteral("HKEY_CURRENT_USER\\Software"), QJsonObject()},
    };
    if (!writeJsonFile(folder + QStringLiteral("/registry.json"), QJsonObject{{QStringLiteral("keys"), keys}}))
        return false;

    bool ok = true;
    ok &= writeFile(folder + QStringLiteral("/drives/C/Windows/system32/drivers/etc/hosts"),
                    "# Copyright (c) 1993-2009 Microsoft Corp.\r\n127.0.0.1       localhost\r\n");
    ok &= writeFile(folder + QStringLiteral("/drives/D/Projects/budget-2026.xlsx"), QByteArray(2048, '\x11'));
    // The data disk as Windows keeps an NTFS volume: its two system folders
    // in the root, desktop.ini files where folders were customised, and a
    // folder the user hid.
    ok &= writeFile(folder + QStringLiteral("/drives/D/System Volume Information/IndexerVolumeGuid"),
                    QStringLiteral("{5F2B4C1E-8D3A-4E7B-9C61-2A0F7D9E4B83}").toUtf8());
    ok &= QDir().mkpath(folder + QStringLiteral("/drives/D/$RECYCLE.BIN"));
    ok &= writeFile(folder + QStringLiteral("/drives/D/Projects/desktop.ini"),
                    "[.ShellClassInfo]\r\nIconResource=C:\\Windows\\System32\\imageres.dll,-112\r\n");
    ok &= writeFile(folder + QStringLiteral("/drives/D/Music/desktop.ini"),
                    "[.ShellClassInfo]\r\nLocalizedResourceName=@%SystemRoot%\\system32\\shell32.dll,-21790\r\n");
    ok &= writeFile(folder + QStringLiteral("/drives/D/Music/track-01.mp3"), QByteArray(4096, '\x55'));
    ok &= writeFile(folder + QStringLiteral("/drives/D/Private/tax-return-2025.pdf"), QByteArray(3072, '\x66'));
    ok &= writeFile(folder + QStringLiteral("/drives/E/Photos/holiday-001.jpg"), QByteArray(4096, '\x22'));
    ok &= writeFile(folder + QStringLiteral("/drives/E/Photos/holiday-002.jpg"), QByteArray(4096, '\x23'));
    ok &= writeFile(folder + QStringLiteral("/drives/E/Documents/thesis-final.docx"), QByteArray(3072, '\x33'));
    ok &= writeFile(folder + QStringLiteral("/drives/F/DCIM/100CANON/IMG_0001.JPG"), QByteArray(4096, '\x44'));
    ok &= writeFile(folder + QStringLiteral("/drives/E/autorun.inf"), "[AutoRun]\r\nlabel=KINGSTON\r\n");

    // Simulated file attributes, read and changed by the attrib.exe
    // simulator: Windows path -> letters (R read-only, H hidden, S system,
    // A archive); a file without an entry has "A", a folder "". The stick
    // shows what a shortcut virus leaves: its folders hidden as system files.
    const QJsonObject attributes{
        {QStringLiteral("E:\\Photos"), QStringLiteral("HS")},
        {QStringLiteral("E:\\Documents"), QStringLiteral("HS")},
        {QStringLiteral("E:\\autorun.inf"), QStringLiteral("RHSA")},
        {QStringLiteral("F:\\DCIM"), QStringLiteral("H")},
        {QStringLiteral("D:\\System Volume Information"), QStringLiteral("HS")},
        {QStringLiteral("D:\\$RECYCLE.BIN"), QStringLiteral("HS")},
        {QStringLiteral("D:\\Projects\\desktop.ini"), QStringLiteral("HSA")},
        {QStringLiteral("D:\\Music\\desktop.ini"), QStringLiteral("HSA")},
        {QStringLiteral("D:\\Private"), QStringLiteral("H")},
    };
    ok &= writeJsonFile(folder + QStringLiteral("/attributes.json"), attributes);
    // The profile goes last: a machine folder counts as made once it has
    // one, so a creation that failed part-way is made again next time.
    return ok && writeJsonFile(folder + QStringLiteral("/machine.json"), profile);
}

} // namespace host
