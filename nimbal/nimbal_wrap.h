#pragma once

// The exports of NimbalWrap.DLL, all with C linkage. "Boolean" results are
// one byte, 0 for false and 1 for true.

#include <stddef.h>

#if defined(_WIN32)
#define NIMBAL_EXPORT __declspec(dllexport)
#else
#define NIMBAL_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Starts a session that collects key/value pairs; returns its number (> 0),
// or 0 when no more sessions can be opened.
NIMBAL_EXPORT int NimbalOpenSession(void);
// Records the session's pairs as one event (none: nothing is recorded) and
// ends it. False for an unknown session or when recording failed.
NIMBAL_EXPORT unsigned char NimbalCloseSession(int session);
// Adds one pair to an open session: 8-bit texts or wide texts.
NIMBAL_EXPORT unsigned char NimbalAddParamToSessionA(int session, const char *key, const char *value);
NIMBAL_EXPORT unsigned char NimbalAddParamToSessionW(int session, const wchar_t *key, const wchar_t *value);

// Records one event: after two reserved integers (the program passes 0, 0)
// come 8-bit key and value texts in turn, closed by the end marker text in
// place of a further key. True once the event is on disk.
NIMBAL_EXPORT unsigned char NimbalSendInfo(int reserved1, int reserved2, ...);

// The installation's switch for collecting events (on until switched off).
NIMBAL_EXPORT unsigned char NimbalEnableUserInfoCollect(unsigned char enable);
NIMBAL_EXPORT unsigned char NimbalIsEnableUserInfoCollect(void);

// Copies the configuration file's path (UTF-8, NUL-terminated) into
// `buffer` when it fits in `size` bytes; returns the path's length without
// the terminator, -1 when there is no path.
NIMBAL_EXPORT int NimbalInstallConfigFilePath(char *buffer, int size);
// Gives the installation its user id unless it already has one.
NIMBAL_EXPORT unsigned char NimbalInstallInitUid(void);
// Record the start and the end of an uninstallation; the end also drops
// the user id.
NIMBAL_EXPORT unsigned char NimbalUninstallStart(void);
NIMBAL_EXPORT unsigned char NimbalUninstallEnd(void);

// Every recorded event is already on disk; this syncs the events file once
// more. True when nothing is left undelivered.
NIMBAL_EXPORT unsigned char NimbalEndCache(void);

// Copies the installation's user id like NimbalInstallConfigFilePath,
// creating it on first use.
NIMBAL_EXPORT int NimbalGetUserUid(char *buffer, int size);

} // extern "C"
