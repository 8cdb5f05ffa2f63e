#pragma once

// Sends a top-level window what a window manager sends when the user clicks
// its close button (WM_DELETE_WINDOW); the test display has no manager.
// Kept apart from the suite: Xlib's macros clash with Qt's names.
bool sendWindowCloseRequest(unsigned long window);
