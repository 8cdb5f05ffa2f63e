// A child process for the command runner's tests. Each argument is one
// step, run in order:
//   print:HEX     writes the bytes, unbuffered
//   repeat:HEX:N  writes the bytes N times over
//   forever:HEX   writes the bytes over and over, without end
//   stderr        the steps after it print to standard error
//   sync          asks "SYNC? (K/x)", reads its input up to the answer K and
//                 prints "ANSWERS:" with the hex of all input before it
//   readline      reads one line of input; prints "GOT:" with its hex, or
//                 "EOF" when the input was closed
//   sleep:MS      stays silent
//   pidfile:PATH  writes its process id to PATH
//   exit:N        ends at once with exit code N
//   crash         ends at once by a signal, as a crashing program does
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

std::string fromHex(const std::string &hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string toHex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 15]);
    }
    return hex;
}

int g_output = 1;

// False once the reader has gone.
bool say(const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(g_output, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

// `count` copies of `bytes`, or without end when `count` is negative;
// written in large blocks, so that a reader sees the pipe full.
void sayRepeated(const std::string &bytes, long long count)
{
    if (bytes.empty())
        return;
    const long long perBlock = std::max<long long>(1, 65536 / static_cast<long long>(bytes.size()));
    std::string block;
    for (long long i = 0; i < perBlock; ++i)
        block += bytes;
    while (count < 0 || count >= perBlock) {
        if (!say(block))
            return;
        if (count > 0)
            count -= perBlock;
    }
    std::string rest;
    for (long long i = 0; i < count; ++i)
        rest += bytes;
    say(rest);
}

// Reads until `stop` ends the input read so far; false at end of input.
bool readUntil(const std::string &stop, std::string *input)
{
    char c;
    while (::read(0, &c, 1) == 1) {
        input->push_back(c);
        if (input->size() >= stop.size() && input->compare(input->size() - stop.size(), stop.size(), stop) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    std::string received;
    for (int i = 1; i < argc; ++i) {
        const std::string step = argv[i];
        if (step.rfind("print:", 0) == 0) {
            say(fromHex(step.substr(6)));
        } else if (step.rfind("repeat:", 0) == 0) {
            const size_t colon = step.find(':', 7);
            sayRepeated(fromHex(step.substr(7, colon - 7)), std::stoll(step.substr(colon + 1)));
        } else if (step.rfind("forever:", 0) == 0) {
            sayRepeated(fromHex(step.substr(8)), -1);
        } else if (step == "stderr") {
            g_output = 2;
        } else if (step == "sync") {
            say("SYNC? (K/x)\r\n");
            std::string input;
            if (readUntil("K\r\n", &input))
                input.resize(input.size() - 3);
            say("ANSWERS:" + toHex(received + input) + "\r\n");
        } else if (step == "readline") {
            std::string input;
            const bool got = readUntil("\n", &input);
            received += input;
            say(got ? "GOT:" + toHex(input) + "\r\n" : std::string("EOF\r\n"));
        } else if (step.rfind("sleep:", 0) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(step.substr(6))));
        } else if (step.rfind("pidfile:", 0) == 0) {
            std::ofstream(step.substr(8)) << ::getpid();
        } else if (step.rfind("exit:", 0) == 0) {
            return std::stoi(step.substr(5));
        } else if (step == "crash") {
            std::abort();
        }
    }
    return 0;
}
