#pragma once

#include <cstddef>

// Counts the bytes the process holds from malloc and friends (every library
// included), and the most it held since the last reset.
namespace allocation_meter {

long long liveBytes();
long long peakBytes();
// Starts a new peak from what is held now.
void resetPeak();

} // namespace allocation_meter
