#pragma once

#include <QByteArray>
#include <QtGlobal>

// The storage stack's answer buffers, read byte by byte (little-endian, the
// layouts Windows uses on x86 and x64). Pure functions, so both builds share
// and test them; the Linux stand-in writes the same layouts.
namespace platform {
namespace layout {

// VOLUME_DISK_EXTENTS: a 32-bit extent count, 4 bytes of padding, then
// DISK_EXTENT entries {DiskNumber u32, padding, StartingOffset i64,
// ExtentLength i64}.
constexpr int kExtentsHeaderSize = 8;
constexpr int kExtentSize = 24;
constexpr int kExtentDiskNumberOffset = 0;
constexpr int kExtentStartingOffset = 8;
constexpr int kExtentLengthOffset = 16;

// STORAGE_DEVICE_DESCRIPTOR: fixed part of 40 bytes, strings after it.
constexpr int kDescriptorVersionOffset = 0;
constexpr int kDescriptorSizeOffset = 4;
constexpr int kDescriptorDeviceTypeOffset = 8;
constexpr int kDescriptorRemovableOffset = 10;
constexpr int kDescriptorVendorIdOffset = 12;
constexpr int kDescriptorProductIdOffset = 16;
constexpr int kDescriptorRevisionOffset = 20;
constexpr int kDescriptorSerialNumberOffset = 24;
constexpr int kDescriptorBusTypeOffset = 28;
constexpr int kDescriptorRawLengthOffset = 32;
constexpr int kDescriptorFixedSize = 40;
// The smallest answer the system gives: Version and Size.
constexpr int kDescriptorHeaderSize = 8;

// STORAGE_PROPERTY_QUERY: PropertyId u32, QueryType u32, one parameter
// byte, padded to 12.
constexpr int kPropertyQuerySize = 12;
constexpr quint32 kStorageDeviceProperty = 0;
constexpr quint32 kPropertyStandardQuery = 0;

// DISK_GEOMETRY: Cylinders i64, MediaType u32, TracksPerCylinder u32,
// SectorsPerTrack u32, BytesPerSector u32.
constexpr int kGeometrySize = 24;
constexpr int kGeometryCylindersOffset = 0;
constexpr int kGeometryMediaTypeOffset = 8;
constexpr int kGeometryTracksOffset = 12;
constexpr int kGeometrySectorsOffset = 16;
constexpr int kGeometryBytesPerSectorOffset = 20;

// GET_DISK_ATTRIBUTES: Version u32, Reserved1 u32, Attributes u64; the
// read-only attribute is bit 0x2 of Attributes.
constexpr int kDiskAttributesSize = 16;
constexpr int kDiskAttributesAttributesOffset = 8;
constexpr quint64 kDiskAttributeReadOnly = 0x2;

// The model text lives in a 1024-byte buffer: at most 1023 characters.
constexpr int kModelTextBufferSize = 1024;
constexpr int kModelTextMaxLength = kModelTextBufferSize - 1;

} // namespace layout

// The 12-byte query for the standard device descriptor.
QByteArray storageDevicePropertyQuery();

// Each reader looks only at the first min(buffer.size(), bytesReturned)
// bytes, the part the system wrote.

// Extents[0].DiskNumber when at least one extent was returned, else -1.
qint32 diskNumberFromExtents(const QByteArray &buffer, quint32 bytesReturned);

// The descriptor's BusType, or -1 when the answer is too short to hold it.
qint32 busTypeFromDescriptor(const QByteArray &buffer, quint32 bytesReturned);

// Vendor, product and revision strings run together. An offset of 0 or at
// or past the returned bytes is skipped; a string ends at its NUL or at the
// end of the returned bytes. Cut at kModelTextMaxLength bytes.
QByteArray modelTextFromDescriptor(const QByteArray &buffer, quint32 bytesReturned);

// BytesPerSector x SectorsPerTrack x TracksPerCylinder x Cylinders in 64-bit
// arithmetic; 0 (unknown) for a buffer shorter than a DISK_GEOMETRY or a
// product that does not fit in 64 bits.
quint64 sizeFromGeometry(const QByteArray &geometry);

// 1 when the disk's read-only attribute is set, 0 when it is clear, -1 when
// the answer is too short to hold the attributes.
int readOnlyFromDiskAttributes(const QByteArray &buffer, quint32 bytesReturned);

} // namespace platform
