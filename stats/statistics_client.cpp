#include "stats/statistics.h"

// Placeholder until the client that loads NimbalWrap.DLL lands: behaves as
// when the library is absent.
bool ReportEvent(const char *, const char *, const char *)
{
    return false;
}

bool FlushStatistics()
{
    return false;
}
