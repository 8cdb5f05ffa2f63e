#include "app/startup.h"

#include <windows.h>

#include <cstdlib>

// The Windows GUI entry. Its own arguments are ignored: the main routine
// takes the runtime's parsed argument count and vector, as main() would.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return OrvaneMain(__argc, __argv);
}
