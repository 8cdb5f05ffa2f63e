// A stand-in for NimbalWrap.DLL that records every call it receives, with
// its exact arguments, and notes whether two calls were ever inside it at
// the same time. Built twice: with all 13 exports, and with
// NIMBAL_DOUBLE_SEND_ONLY with NimbalSendInfo alone.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(_WIN32)
#define DOUBLE_EXPORT extern "C" __declspec(dllexport)
#else
#define DOUBLE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

const char kEndMarker[] = "OQVGHF_{X33KHJ20-1Y4F-91l9-F970-7N08IDC2Z54X}";
const char kSeparator = '\x1f';
constexpr int kMaxTexts = 16;

std::mutex recordMutex;
std::vector<std::string> calls;
unsigned char answer = 1;

std::atomic<int> inside{0};
std::atomic<int> mostInside{0};

// Marks the time a call spends inside the library, long enough for a
// second thread to walk in if nothing keeps it out.
class Visit
{
public:
    Visit()
    {
        const int now = ++inside;
        int most = mostInside.load();
        while (now > most && !mostInside.compare_exchange_weak(most, now)) {
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ~Visit() { --inside; }
};

void record(const std::string &call)
{
    std::lock_guard<std::mutex> guard(recordMutex);
    calls.push_back(call);
}

unsigned char currentAnswer()
{
    std::lock_guard<std::mutex> guard(recordMutex);
    return answer;
}

} // namespace

// "0<US>0<US>Window<US>Tray<US>...<US><end marker>"; a null text reads "<null>".
DOUBLE_EXPORT unsigned char NimbalSendInfo(int first, int second, ...)
{
    Visit visit;
    std::string call = std::to_string(first) + kSeparator + std::to_string(second);
    va_list arguments;
    va_start(arguments, second);
    for (int i = 0; i < kMaxTexts; ++i) {
        const char *text = va_arg(arguments, const char *);
        call += kSeparator;
        call += text ? text : "<null>";
        if (!text || (i % 2 == 0 && std::strcmp(text, kEndMarker) == 0))
            break;
    }
    va_end(arguments);
    record(call);
    return currentAnswer();
}

#ifndef NIMBAL_DOUBLE_SEND_ONLY
DOUBLE_EXPORT unsigned char NimbalEndCache(void)
{
    Visit visit;
    record("EndCache");
    return currentAnswer();
}

// The entry points the program resolves but never calls.
#define NEVER_CALLED(name)                                                                                   \
    DOUBLE_EXPORT int name(void)                                                                               \
    {                                                                                                          \
        record(#name);                                                                                         \
        return 0;                                                                                              \
    }
NEVER_CALLED(NimbalOpenSession)
NEVER_CALLED(NimbalCloseSession)
NEVER_CALLED(NimbalAddParamToSessionA)
NEVER_CALLED(NimbalAddParamToSessionW)
NEVER_CALLED(NimbalEnableUserInfoCollect)
NEVER_CALLED(NimbalInstallConfigFilePath)
NEVER_CALLED(NimbalInstallInitUid)
NEVER_CALLED(NimbalUninstallStart)
NEVER_CALLED(NimbalUninstallEnd)
NEVER_CALLED(NimbalIsEnableUserInfoCollect)
NEVER_CALLED(NimbalGetUserUid)
#endif

// Controls for the tests.

DOUBLE_EXPORT void NimbalDoubleReset(unsigned char newAnswer)
{
    std::lock_guard<std::mutex> guard(recordMutex);
    calls.clear();
    answer = newAnswer;
    mostInside = 0;
}

DOUBLE_EXPORT int NimbalDoubleCallCount(void)
{
    std::lock_guard<std::mutex> guard(recordMutex);
    return static_cast<int>(calls.size());
}

// Copies call `index` like the library's text exports; returns its length.
DOUBLE_EXPORT int NimbalDoubleCall(int index, char *buffer, int size)
{
    std::lock_guard<std::mutex> guard(recordMutex);
    if (index < 0 || index >= static_cast<int>(calls.size()))
        return -1;
    const std::string &call = calls[static_cast<size_t>(index)];
    const int length = static_cast<int>(call.size());
    if (buffer && size > length)
        std::memcpy(buffer, call.c_str(), call.size() + 1);
    return length;
}

DOUBLE_EXPORT int NimbalDoubleMostInside(void)
{
    return mostInside.load();
}
