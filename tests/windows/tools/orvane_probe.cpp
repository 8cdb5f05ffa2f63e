// orvane_probe.exe: looks at a running Windows program from the outside for
// the whole-program checks of scripts/test-windows (run in the same Wine
// prefix). Prints one result per line; exit code 0 when the thing asked for
// was found, 1 when not, 2 on bad usage.
//
//   orvane_probe window <title> <timeout ms>   waits for visible top-level windows with that title and
//                                              prints pid, client and frame size of each
//   orvane_probe close <title> [WxH]           posts WM_CLOSE to those windows (of that client size)
//   orvane_probe list <image>                  every window of the processes of that image, message-only ones too
//   orvane_probe regvalue <HKLM|HKCU> <key> <name>   type, data size and data of a value
//   orvane_probe modules <image> <dll name>    full paths of that DLL in processes of that image
//   orvane_probe kill <image>                  ends every process of that image
//   orvane_probe gone <image> <timeout ms>     waits until no process of that image runs
//   orvane_probe version <file>                the file's version resource: numbers and texts

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

void printUtf8(const char *format, const wchar_t *text)
{
    char utf8[4 * MAX_PATH] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof(utf8) - 1, nullptr, nullptr);
    std::printf(format, utf8);
}

std::vector<HWND> topLevelWindows()
{
    std::vector<HWND> windows;
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            reinterpret_cast<std::vector<HWND> *>(param)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::wstring windowTitle(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 511);
    return text;
}

std::vector<HWND> visibleWindowsTitled(const wchar_t *title)
{
    std::vector<HWND> found;
    for (HWND window : topLevelWindows()) {
        if (::IsWindowVisible(window) && windowTitle(window) == title)
            found.push_back(window);
    }
    return found;
}

void printWindow(HWND window)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    RECT client{}, frame{};
    ::GetClientRect(window, &client);
    ::GetWindowRect(window, &frame);
    wchar_t className[256] = {};
    ::GetClassNameW(window, className, 255);
    std::printf("pid=%lu visible=%d client=%ldx%ld frame=%ldx%ld", pid, ::IsWindowVisible(window) ? 1 : 0,
                client.right - client.left, client.bottom - client.top, frame.right - frame.left,
                frame.bottom - frame.top);
    printUtf8(" class=%s", className);
    printUtf8(" title=%s\n", windowTitle(window).c_str());
}

// Waits up to `timeoutMs` for visible top-level windows with exactly this
// title and prints each of them.
int windowInfo(const wchar_t *title, unsigned long timeoutMs)
{
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    std::vector<HWND> windows = visibleWindowsTitled(title);
    while (windows.empty() && ::GetTickCount64() < end) {
        ::Sleep(100);
        windows = visibleWindowsTitled(title);
    }
    for (HWND window : windows)
        printWindow(window);
    if (windows.empty())
        std::printf("no window\n");
    return windows.empty() ? 1 : 0;
}

// Posts WM_CLOSE to the visible windows with this title, only to those
// whose client area is `size` ("380x180") when one is given.
int closeWindows(const wchar_t *title, const wchar_t *size)
{
    int closed = 0;
    for (HWND window : visibleWindowsTitled(title)) {
        RECT client{};
        ::GetClientRect(window, &client);
        const std::wstring clientSize =
            std::to_wstring(client.right - client.left) + L"x" + std::to_wstring(client.bottom - client.top);
        if (size && clientSize != size)
            continue;
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        ++closed;
    }
    std::printf("closed %d\n", closed);
    return closed ? 0 : 1;
}

int registryValue(const wchar_t *root, const wchar_t *key, const wchar_t *name)
{
    HKEY rootKey = nullptr;
    if (std::wcscmp(root, L"HKLM") == 0)
        rootKey = HKEY_LOCAL_MACHINE;
    else if (std::wcscmp(root, L"HKCU") == 0)
        rootKey = HKEY_CURRENT_USER;
    else
        return 2;
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(rootKey, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        std::printf("no key\n");
        return 1;
    }
    DWORD type = 0;
    DWORD size = 0;
    LONG result = ::RegQueryValueExW(opened, name, nullptr, &type, nullptr, &size);
    std::vector<BYTE> data(size + 2, 0);
    if (result == ERROR_SUCCESS)
        result = ::RegQueryValueExW(opened, name, nullptr, &type, data.data(), &size);
    ::RegCloseKey(opened);
    if (result != ERROR_SUCCESS) {
        std::printf("no value\n");
        return 1;
    }
    std::printf("type=%lu size=%lu\n", type, size);
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        const auto *text = reinterpret_cast<const wchar_t *>(data.data());
        std::string utf8(size_t(::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr)), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], int(utf8.size()), nullptr, nullptr);
        std::printf("text=%s\n", utf8.c_str());
    } else if (type == REG_DWORD && size == 4) {
        DWORD value = 0;
        std::memcpy(&value, data.data(), 4);
        std::printf("dword=%lu\n", value);
    }
    return 0;
}

std::vector<DWORD> processesOf(const wchar_t *image)
{
    std::vector<DWORD> ids;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, image) == 0)
            ids.push_back(entry.th32ProcessID);
    }
    ::CloseHandle(snapshot);
    return ids;
}

int modules(const wchar_t *image, const wchar_t *dll)
{
    int found = 0;
    for (DWORD pid : processesOf(image)) {
        HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
        if (snapshot == INVALID_HANDLE_VALUE)
            continue;
        MODULEENTRY32W entry{};
        entry.dwSize = sizeof(entry);
        for (BOOL more = ::Module32FirstW(snapshot, &entry); more; more = ::Module32NextW(snapshot, &entry)) {
            if (_wcsicmp(entry.szModule, dll) == 0) {
                printUtf8("%s\n", entry.szExePath);
                ++found;
            }
        }
        ::CloseHandle(snapshot);
    }
    if (!found)
        std::printf("not loaded\n");
    return found ? 0 : 1;
}

// Message-only windows (a tray icon's, an event dispatcher's), which
// EnumWindows does not list.
std::vector<HWND> messageWindows()
{
    std::vector<HWND> windows;
    for (HWND window = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = ::FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr))
        windows.push_back(window);
    return windows;
}

// Every top-level and message-only window of the processes of an image,
// hidden ones too.
int listWindows(const wchar_t *image)
{
    const std::vector<DWORD> processes = processesOf(image);
    std::vector<HWND> windows = topLevelWindows();
    const std::vector<HWND> messageOnly = messageWindows();
    windows.insert(windows.end(), messageOnly.begin(), messageOnly.end());
    int count = 0;
    for (HWND window : windows) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(window, &pid);
        for (DWORD wanted : processes) {
            if (pid == wanted) {
                printWindow(window);
                ++count;
            }
        }
    }
    std::printf("processes=%d windows=%d\n", int(processes.size()), count);
    return processes.empty() ? 1 : 0;
}

int killAll(const wchar_t *image)
{
    int ended = 0;
    for (DWORD pid : processesOf(image)) {
        HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
        if (!process)
            continue;
        if (::TerminateProcess(process, 0)) {
            ::WaitForSingleObject(process, 5000);
            ++ended;
        }
        ::CloseHandle(process);
    }
    std::printf("ended %d\n", ended);
    return ended ? 0 : 1;
}

// Waits up to `timeoutMs` until no process of the image runs (an
// uninstaller's copy of itself in the temporary folder, for instance).
int waitGone(const wchar_t *image, unsigned long timeoutMs)
{
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    size_t running = processesOf(image).size();
    while (running && ::GetTickCount64() < end) {
        ::Sleep(100);
        running = processesOf(image).size();
    }
    std::printf(running ? "running %zu\n" : "gone\n", running);
    return running ? 1 : 0;
}

void printVersionText(const std::vector<BYTE> &info, const wchar_t *name)
{
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    void *text = nullptr;
    UINT length = 0;
    if (::VerQueryValueW(info.data(), path.c_str(), &text, &length) && length) {
        printUtf8("%s=", name);
        printUtf8("%s\n", static_cast<const wchar_t *>(text));
    }
}

int fileVersion(const wchar_t *file)
{
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(file, &ignored);
    std::vector<BYTE> info(size);
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT fixedSize = 0;
    if (!size || !::GetFileVersionInfoW(file, 0, size, info.data())
        || !::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &fixedSize) || !fixed) {
        std::printf("no version\n");
        return 1;
    }
    const auto high = [](DWORD value) { return unsigned(HIWORD(value)); };
    const auto low = [](DWORD value) { return unsigned(LOWORD(value)); };
    std::printf("file=%u.%u.%u.%u product=%u.%u.%u.%u\n", high(fixed->dwFileVersionMS), low(fixed->dwFileVersionMS),
                high(fixed->dwFileVersionLS), low(fixed->dwFileVersionLS), high(fixed->dwProductVersionMS),
                low(fixed->dwProductVersionMS), high(fixed->dwProductVersionLS), low(fixed->dwProductVersionLS));
    for (const wchar_t *name : {L"FileVersion", L"ProductVersion", L"ProductName"})
        printVersionText(info, name);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    int result = 2;
    if (command == L"window" && argc == 4)
        result = windowInfo(argv[2], std::wcstoul(argv[3], nullptr, 10));
    else if (command == L"close" && (argc == 3 || argc == 4))
        result = closeWindows(argv[2], argc == 4 ? argv[3] : nullptr);
    else if (command == L"list" && argc == 3)
        result = listWindows(argv[2]);
    else if (command == L"regvalue" && argc == 5)
        result = registryValue(argv[2], argv[3], argv[4]);
    else if (command == L"modules" && argc == 4)
        result = modules(argv[2], argv[3]);
    else if (command == L"kill" && argc == 3)
        result = killAll(argv[2]);
    else if (command == L"gone" && argc == 4)
        result = waitGone(argv[2], std::wcstoul(argv[3], nullptr, 10));
    else if (command == L"version" && argc == 3)
        result = fileVersion(argv[2]);
    else
        std::fprintf(stderr, "usage: see the top of orvane_probe.cpp\n");
    std::fflush(stdout);
    return result;
}
