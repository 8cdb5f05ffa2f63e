// A command that asks ROUNDS yes/no questions and writes, for each, the
// nanoseconds from writing the prompt to reading its answer into RESULTS.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    const int rounds = std::atoi(argv[1]);
    FILE *results = std::fopen(argv[2], "w");
    if (!results)
        return 2;
    char answer[64];
    for (int i = 0; i < rounds; ++i) {
        const char prompt[] = "Convert lost chains to files (Y/N)? ";
        const auto asked = std::chrono::steady_clock::now();
        if (write(STDOUT_FILENO, prompt, sizeof prompt - 1) < 0)
            return 1;
        if (!std::fgets(answer, sizeof answer, stdin))
            return 1;
        const auto answered = std::chrono::steady_clock::now();
        std::fprintf(results, "%lld\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(answered - asked).count()));
        if (write(STDOUT_FILENO, "\r\n", 2) < 0)
            return 1;
    }
    std::fclose(results);
    return 0;
}
