#pragma once

#include <QString>

namespace platform {

constexpr unsigned long kErrorAccessDenied = 5;
constexpr unsigned long kErrorAlreadyExists = 183;

// Creates (and owns, for the rest of the process's life) the machine-wide
// object called `name`, and returns the system error code read right after
// the creation: 0 when this process is the first, kErrorAlreadyExists or
// kErrorAccessDenied when another process holds it, anything else when the
// object could not be made for another reason.
unsigned long claimSingleInstance(const QString &name);

} // namespace platform
