#pragma once

#include "platform/library.h"

#include <QString>

#include <mutex>

// The client side of NimbalWrap.DLL: one per process (see instance()), which
// loads the library once from the program's own folder and then serialises
// every call into it. Separate instances exist only for tests.
class StatisticsClient
{
public:
    enum EntryPoint {
        OpenSession,
        CloseSession,
        AddParamToSessionA,
        AddParamToSessionW,
        SendInfo,
        EnableUserInfoCollect,
        InstallConfigFilePath,
        InstallInitUid,
        UninstallStart,
        UninstallEnd,
        IsEnableUserInfoCollect,
        EndCache,
        GetUserUid,
        EntryPointCount
    };

    // The export names, in EntryPoint order.
    static const char *const kExportNames[EntryPointCount];
    static const char kLibraryFileName[];
    // Closes every key/value list handed to NimbalSendInfo.
    static const char kEndMarker[];
    // Longest library path the Windows loader accepts, with its terminator.
    static constexpr int kMaxPathLength = 260;

    StatisticsClient() = default;
    StatisticsClient(const StatisticsClient &) = delete;
    StatisticsClient &operator=(const StatisticsClient &) = delete;

    // The process's client, set up by static initialisation: it has already
    // tried to load the library beside the running program.
    static StatisticsClient &instance();

    // "<folder of programFile>NimbalWrap.DLL", cut after the last separator
    // of either kind; empty when there is no separator or the result would
    // not fit the Windows path limit.
    static QString libraryPathBeside(const QString &programFile);

    // Loads the library beside `programFile` and resolves all entry points.
    // True only when it loaded and every export was found; entry points that
    // were found are used either way. Does nothing once a library is loaded.
    bool loadStatisticsLibrary(const QString &programFile);

    // One event; a null text leaves its pair out. False when nothing was sent.
    bool reportEvent(const char *window, const char *activity, const char *attribute);
    bool flushStatistics();

    bool isLoaded() const;
    bool hasEntryPoint(EntryPoint entryPoint) const;

private:
    platform::LibraryHandle m_library = nullptr;
    platform::LibraryExport m_entryPoints[EntryPointCount] = {};
    mutable std::mutex m_lock;
};
