// The storage stack's answer buffers: any bytes, any claimed length.
#include "platform/bytes/device_buffers.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    quint32 bytesReturned;
    std::memcpy(&bytesReturned, data, 4);
    // A copy of exactly the given size, so reading past it is caught.
    const QByteArray buffer(reinterpret_cast<const char *>(data + 4), int(size - 4));
    platform::diskNumberFromExtents(buffer, bytesReturned);
    platform::busTypeFromDescriptor(buffer, bytesReturned);
    const QByteArray model = platform::modelTextFromDescriptor(buffer, bytesReturned);
    if (model.size() > platform::layout::kModelTextMaxLength)
        __builtin_trap();
    platform::sizeFromGeometry(buffer);
    const int readOnly = platform::readOnlyFromDiskAttributes(buffer, bytesReturned);
    if (readOnly < -1 || readOnly > 1)
        __builtin_trap();
    return 0;
}
