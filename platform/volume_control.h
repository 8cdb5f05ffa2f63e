#pragma once

#include <QString>

// What the storage stack itself says about a disk and its volume, asked
// through the same device requests on both builds: the disk's read-only
// attribute, whether its medium takes writing, and a clean dismount that
// makes the system mount the volume afresh.
namespace platform {

enum class DiskAttribute { Writable, ReadOnly, Unknown };
// The read-only attribute of \\.\PhysicalDriveN as the system holds it now
// (the one diskpart's "attributes disk" sets and clears).
DiskAttribute diskReadOnlyAttribute(int diskNumber);

enum class Medium { Writable, WriteProtected, Unknown };
// Whether the medium of disk N takes writing: a closed lock switch (or a
// medium that refuses by itself) answers WriteProtected.
Medium mediumWritability(int diskNumber);

enum class Dismount { Done, InUse, Failed };
// Locks the volume of `driveLetter` ("E:") and dismounts it; the lock ends
// with the handle, and the system mounts the volume again at its next use.
// Never forced: when files are open on it the lock is refused and InUse
// comes back, with nothing done.
Dismount dismountVolume(const QString &driveLetter);

} // namespace platform
