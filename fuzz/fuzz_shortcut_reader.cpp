// The shortcut reader: any bytes as a .lnk file on a drive, read the way
// the clean-up reads what it finds there (liblnk on Linux).
#include "platform/shortcut_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

QTemporaryDir *folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!folder)
        folder = new QTemporaryDir;
    const QString path = folder->path() + QStringLiteral("/input.lnk");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    const platform::Shortcut shortcut = platform::readShortcut(path);
    // What it gives must be whole texts, whatever it read.
    if (!shortcut.readable && !(shortcut.target.isEmpty() && shortcut.arguments.isEmpty()))
        __builtin_trap();
    return 0;
}
