// NimbalSendInfo's argument list: texts and null pointers in any order,
// with or without the end marker, more pairs than it takes. Every call is
// given 130 arguments, more than the longest list it reads.
#include "nimbal/nimbal_wrap.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

const char kEndMarker[] = "OQVGHF_{X33KHJ20-1Y4F-91l9-F970-7N08IDC2Z54X}";
QTemporaryDir *folder = nullptr;
QString eventsFile;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    folder = new QTemporaryDir;
    eventsFile = folder->path() + QStringLiteral("/events.jsonl");
    qputenv("NIMBAL_EVENTS_FILE", eventsFile.toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Arguments are separated by 0x00; 0x01 alone is a null pointer, 0x02
    // alone the end marker.
    QList<QByteArray> texts = QByteArray(reinterpret_cast<const char *>(data), int(size)).split('\0');
    const char *arguments[130];
    for (int i = 0; i < 130; ++i) {
        if (i >= texts.size())
            arguments[i] = kEndMarker;
        else if (texts.at(i) == "\x01")
            arguments[i] = nullptr;
        else if (texts.at(i) == "\x02")
            arguments[i] = kEndMarker;
        else
            arguments[i] = texts.at(i).constData();
    }
#define A10(n) arguments[n], arguments[n + 1], arguments[n + 2], arguments[n + 3], arguments[n + 4], \
               arguments[n + 5], arguments[n + 6], arguments[n + 7], arguments[n + 8], arguments[n + 9]
    NimbalSendInfo(0, 0, A10(0), A10(10), A10(20), A10(30), A10(40), A10(50), A10(60), A10(70), A10(80), A10(90),
                   A10(100), A10(110), A10(120));
#undef A10
    // Keep the scratch events file small.
    if (QFileInfo(eventsFile).size() > (1 << 20))
        QFile::remove(eventsFile);
    return 0;
}
