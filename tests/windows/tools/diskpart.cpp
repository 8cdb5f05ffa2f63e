// Test double of diskpart.exe: runs "/s <script>" for the two commands the
// Write Protection page writes ("select disk N", "attributes disk set|clear
// readonly"), prints what the real tool prints for them and logs the call,
// the script's exact bytes (in hex) and every script line.

#include "double_log.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

int main(int argc, char **argv)
{
    logLine(joinArguments(argc, argv));
    std::printf("\nMicrosoft DiskPart version 10.0.19041.964 (test double)\n\n"
                "Copyright (C) Microsoft Corporation.\nOn computer: ORVANE-TEST\n\n");
    if (argc < 3 || std::strcmp(argv[1], "/s") != 0) {
        std::printf("DiskPart test double: only /s <script> is understood.\n");
        return 1;
    }
    std::ifstream raw(argv[2], std::ios::binary);
    if (!raw) {
        std::printf("The file does not exist or the path is invalid.\n");
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 15]);
    }
    logLine("bytes: " + hex);
    std::istringstream script(bytes);
    std::string line;
    bool diskSelected = false;
    while (std::getline(script, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        logLine("script: " + line);
        unsigned disk = 0;
        char action[16] = {};
        if (std::sscanf(line.c_str(), "select disk %u", &disk) == 1) {
            diskSelected = true;
            std::printf("Disk %u is now the selected disk.\n\n", disk);
        } else if (std::sscanf(line.c_str(), "attributes disk %15s readonly", action) == 1 && diskSelected) {
            std::printf(std::strcmp(action, "clear") == 0 ? "Disk attributes cleared successfully.\n\n"
                                                          : "Disk attributes set successfully.\n\n");
        } else if (!line.empty()) {
            std::printf("There is no disk selected, or the command is not known to the test double.\n\n");
        }
    }
    return 0;
}
