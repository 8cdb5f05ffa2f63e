// A small program for the statistics tests that need a program of their own:
// its statistics client loads NimbalWrap.DLL from wherever this file was
// copied to, exactly as the real program does. No application object.
//
//   stats_probe event <window> <activity> <attribute>   ("-" is a null text)
//   stats_probe flush
//   stats_probe burst <tag> <threads> <events per thread>
//
// Prints one line per command: its name and 1 or 0 (burst: the number of
// events the library accepted).

#include "stats/statistics.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

const char *textOrNull(const char *argument)
{
    return std::strcmp(argument, "-") == 0 ? nullptr : argument;
}

// Thread t sends window <tag>, activity "T<t>" and attribute {"n": "<i>"}
// for i = 0, 1, ...
int burst(const std::string &tag, int threadCount, int eventCount)
{
    std::atomic<int> accepted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            const std::string activity = "T" + std::to_string(t);
            for (int i = 0; i < eventCount; ++i) {
                const std::string attribute = "{\"n\": \"" + std::to_string(i) + "\"}";
                if (ReportEvent(tag.c_str(), activity.c_str(), attribute.c_str()))
                    ++accepted;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    return accepted;
}

} // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string command = argv[i];
        if (command == "event" && i + 3 < argc) {
            const bool sent = ReportEvent(textOrNull(argv[i + 1]), textOrNull(argv[i + 2]), textOrNull(argv[i + 3]));
            std::printf("event %d\n", sent ? 1 : 0);
            i += 3;
        } else if (command == "flush") {
            std::printf("flush %d\n", FlushStatistics() ? 1 : 0);
        } else if (command == "burst" && i + 3 < argc) {
            std::printf("burst %d\n", burst(argv[i + 1], std::atoi(argv[i + 2]), std::atoi(argv[i + 3])));
            i += 3;
        } else {
            std::fprintf(stderr, "unknown command: %s\n", argv[i]);
            return 2;
        }
    }
    return 0;
}
