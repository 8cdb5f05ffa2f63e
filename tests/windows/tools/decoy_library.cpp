// A stand-in NimbalWrap.DLL that the whole-program checks put into the
// folder the program is started from: the program must load its library
// from its own folder and never this one. Loading it is harmless.

#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
