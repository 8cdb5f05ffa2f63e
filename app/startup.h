#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

// The start-up routine of the program and its helpers.

// Makes the program's own folder the working directory and adds it to the
// library search path, so ./res/ and the plug-ins are found wherever the
// program was started from.
void SetWorkDirToAppDir();

bool IsRunAsAdmin();

// The main routine: start-up checks, splash and drive scan, main window,
// event loop. Returns the process exit code.
int OrvaneMain(int &argc, char **argv);

namespace startup {

constexpr int kExitAlreadyRunning = -1;
constexpr int kExitNotAdministrator = -2;

extern const wchar_t kSingleInstanceName[];

// The built-in style sheet; the file ./res/StyleSheet.css is appended to it.
QByteArray defaultStyleSheet();
QString applicationStyleSheet();
// The font the built-in style sheet gives every widget.
QFont interfaceFont();

// Makes every size in the program count in device-independent pixels: Qt
// scales windows, fonts and style sheets by the screen's scale factor
// (125 % and 150 % exactly, not rounded to whole factors) and picks the
// "@2x" pictures on fine screens. Must run before the application object
// exists; both entry points go through OrvaneMain(), which calls it first.
void enableHighDpiScaling();

// True when the first argument after the program name is exactly "autostart".
bool isAutoStart(int argc, char **argv);

} // namespace startup
