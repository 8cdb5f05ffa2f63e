#include "platform/bytes/device_buffers.h"

#include <QtEndian>

#include <cstring>

namespace platform {

namespace {

int validBytes(const QByteArray &buffer, quint32 bytesReturned)
{
    return bytesReturned < quint32(buffer.size()) ? int(bytesReturned) : buffer.size();
}

quint32 readU32(const QByteArray &buffer, int offset)
{
    return qFromLittleEndian<quint32>(buffer.constData() + offset);
}

} // namespace

QByteArray storageDevicePropertyQuery()
{
    QByteArray query(layout::kPropertyQuerySize, '\0');
    qToLittleEndian<quint32>(layout::kStorageDeviceProperty, query.data());
    qToLittleEndian<quint32>(layout::kPropertyStandardQuery, query.data() + 4);
    return query;
}

qint32 diskNumberFromExtents(const QByteArray &buffer, quint32 bytesReturned)
{
    const int valid = validBytes(buffer, bytesReturned);
    if (valid < layout::kExtentsHeaderSize + layout::kExtentDiskNumberOffset + 4)
        return -1;
    if (readU32(buffer, 0) == 0)
        return -1;
    return qint32(readU32(buffer, layout::kExtentsHeaderSize + layout::kExtentDiskNumberOffset));
}

qint32 busTypeFromDescriptor(const QByteArray &buffer, quint32 bytesReturned)
{
    if (validBytes(buffer, bytesReturned) < layout::kDescriptorBusTypeOffset + 4)
        return -1;
    return qint32(readU32(buffer, layout::kDescriptorBusTypeOffset));
}

QByteArray modelTextFromDescriptor(const QByteArray &buffer, quint32 bytesReturned)
{
    const int valid = validBytes(buffer, bytesReturned);
    QByteArray model;
    const int fields[] = {layout::kDescriptorVendorIdOffset, layout::kDescriptorProductIdOffset,
                          layout::kDescriptorRevisionOffset};
    for (const int field : fields) {
        if (valid < field + 4)
            break;
        const quint32 offset = readU32(buffer, field);
        if (offset == 0 || offset >= quint32(valid))
            continue;
        const char *start = buffer.constData() + offset;
        const int room = valid - int(offset);
        const void *nul = std::memchr(start, '\0', size_t(room));
        const int length = nul ? int(static_cast<const char *>(nul) - start) : room;
        model.append(start, qMin(length, layout::kModelTextMaxLength - model.size()));
    }
    return model;
}

quint64 sizeFromGeometry(const QByteArray &geometry)
{
    if (geometry.size() < layout::kGeometrySize)
        return 0;
    const quint64 cylinders = qFromLittleEndian<quint64>(geometry.constData() + layout::kGeometryCylindersOffset);
    const quint32 tracks = readU32(geometry, layout::kGeometryTracksOffset);
    const quint32 sectors = readU32(geometry, layout::kGeometrySectorsOffset);
    const quint32 bytesPerSector = readU32(geometry, layout::kGeometryBytesPerSectorOffset);
    // A product past 64 bits is no real disk: its size is unknown.
    quint64 size = 0;
    if (__builtin_mul_overflow(quint64(bytesPerSector) * sectors, quint64(tracks), &size)
        || __builtin_mul_overflow(size, cylinders, &size))
        return 0;
    return size;
}

int readOnlyFromDiskAttributes(const QByteArray &buffer, quint32 bytesReturned)
{
    if (validBytes(buffer, bytesReturned) < layout::kDiskAttributesSize)
        return -1;
    const quint64 attributes = qFromLittleEndian<quint64>(buffer.constData() + layout::kDiskAttributesAttributesOffset);
    return (attributes & layout::kDiskAttributeReadOnly) ? 1 : 0;
}

} // namespace platform
