// tree_probe.exe: a command whose child outlives it, for the command
// runner's tests under Wine.
//   tree_probe.exe child PIDFILE hang    starts "tree_probe.exe sleep", writes that child's
//                                        process id to PIDFILE, then waits without end
//   tree_probe.exe child PIDFILE print   the same, then prints without end
//   tree_probe.exe sleep                 waits ten minutes

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

DWORD startSleepingChild()
{
    char self[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return 0;
    char commandLine[MAX_PATH + 16] = {};
    std::snprintf(commandLine, sizeof commandLine, "\"%s\" sleep", self);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created = {};
    if (!::CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &created))
        return 0;
    ::CloseHandle(created.hThread);
    ::CloseHandle(created.hProcess);
    return created.dwProcessId;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "sleep") == 0) {
        ::Sleep(10 * 60 * 1000);
        return 0;
    }
    if (argc != 4 || std::strcmp(argv[1], "child") != 0)
        return 2;
    const DWORD child = startSleepingChild();
    FILE *pidFile = std::fopen(argv[2], "w");
    if (!pidFile)
        return 3;
    std::fprintf(pidFile, "%lu\n", static_cast<unsigned long>(child));
    std::fclose(pidFile);
    if (std::strcmp(argv[3], "print") == 0) {
        static char block[65536];
        std::memset(block, 'x', sizeof block);
        while (std::fwrite(block, 1, sizeof block, stdout) == sizeof block)
            std::fflush(stdout);
        return 0;
    }
    ::Sleep(INFINITE);
    return 0;
}
