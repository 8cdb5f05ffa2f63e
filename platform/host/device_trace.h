#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>

namespace host {

// What the simulated storage stack was asked in this process, so tests can
// count device use. Paths are the 8-bit device paths as opened. Opens and
// requests are recorded only after a test asks (resetDeviceTrace), so a
// normal run keeps nothing; the counts of open handles are always kept.
struct DeviceOpen
{
    QByteArray path;
    quint32 access = 0;
    quint32 share = 0;
    quint32 flags = 0;
};

struct DeviceTrace
{
    int systemDirectoryCalls = 0;
    int volumeListCalls = 0;
    QMap<QByteArray, int> opens;                      // open attempts by path
    QList<DeviceOpen> openOrder;                      // every attempt, in order
    QMap<quint32, QList<quint32>> outputSizes;        // request code: output buffer sizes
    QMap<QPair<QByteArray, quint32>, int> requests;   // (path, request code)
    int openNow = 0;                                  // handles not yet closed
    int mostOpenAtOnce = 0;

    int totalOpens() const;
    int requestCount(const QByteArray &path, quint32 code) const { return requests.value(qMakePair(path, code)); }
};

DeviceTrace deviceTrace();
// Clears the trace and records from now on.
void resetDeviceTrace();
// Clears the trace and records no more opens or requests, as in a normal run.
void stopDeviceTrace();

} // namespace host
