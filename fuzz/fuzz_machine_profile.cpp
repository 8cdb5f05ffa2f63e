// The simulated machine's profile: any bytes as machine.json, read by
// everything the drive scan asks (volumes, system directory, device opens
// and requests, the USB facts).
#include "drives/drive_scan.h"
#include "platform/admin.h"
#include "platform/devices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

QTemporaryDir *machine = nullptr;

void readEverything(const QByteArray &profile)
{
    QFile file(machine->path() + QStringLiteral("/machine.json"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(profile);
    file.close();
    platform::systemDirectory();
    platform::mountedVolumes();
    QList<UsbDiskFacts> usb;
    drive_scan::scanVolumes(&usb);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    machine = new QTemporaryDir;
    qputenv("ORVANE_MACHINE", machine->path().toLocal8Bit());
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    // Qt sets up its codecs and logging on first use; do that before the
    // leak checks count.
    readEverything(R"({"disks": [{"number": 0, "bus": 7}], "volumes": [{"root": "C:\", "disk": 0}]})");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray profile(reinterpret_cast<const char *>(data), int(size));
    // A requested device delay is a fault on purpose, not a hang.
    if (profile.contains("deviceDelayMs"))
        return 0;
    readEverything(profile);
    return 0;
}
