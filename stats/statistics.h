#pragma once

// Usage statistics: events handed to NimbalWrap.DLL, loaded at run time from
// the program's own folder. Without the library every call returns false and
// does nothing else.

// Sends one event made of the given pairs ("Window", "Activity",
// "Attribute"); a null text leaves its pair out, an empty text is sent.
bool ReportEvent(const char *window, const char *activity, const char *attribute);

// Asks the library to deliver what it holds.
bool FlushStatistics();
