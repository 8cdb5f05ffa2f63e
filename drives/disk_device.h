#pragma once

#include <QByteArray>
#include <QtGlobal>

// The four questions the drive inventory asks the storage stack. Stateless:
// each query opens its own device handle and closes it before returning.
class CDiskDevice
{
public:
    // Physical disk number of the volume's first extent, or -1.
    qint32 GetDiskNumber(char driveLetter) const;
    // The disk's bus type (Windows STORAGE_BUS_TYPE value), or -1. For a USB
    // or SD disk, when `size` and `model` are given, also what
    // GetDiskSizeAndModel gives, through the same handle.
    qint32 GetBusTypeOfDisk(qint32 diskNumber, qint64 *size = nullptr, QByteArray *model = nullptr) const;
    // GetBusTypeOfDisk of GetDiskNumber, or -1.
    qint32 GetBusType(char driveLetter) const;
    // Size in bytes and model text (vendor, product, revision run together).
    // On any failure both outputs are left as the caller set them.
    void GetDiskSizeAndModel(qint32 diskNumber, qint64 &size, QByteArray &model) const;
};
