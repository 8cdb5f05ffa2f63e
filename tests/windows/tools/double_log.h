#pragma once

// Shared by the test doubles of system programs: each call is appended to
// the file named by ORVANE_DOUBLES_LOG (when set), so a test can see how the
// program under test called them.

#include <cstdio>
#include <cstdlib>
#include <string>

inline void logLine(const std::string &line)
{
    const char *path = std::getenv("ORVANE_DOUBLES_LOG");
    if (!path || !*path)
        return;
    if (FILE *file = std::fopen(path, "ab")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

inline std::string joinArguments(int argc, char **argv)
{
    std::string line = argc > 0 ? argv[0] : "";
    const size_t slash = line.find_last_of("\\/");
    if (slash != std::string::npos)
        line.erase(0, slash + 1);
    for (int i = 1; i < argc; ++i)
        line += std::string(" ") + argv[i];
    return line;
}
