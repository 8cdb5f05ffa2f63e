#include "platform/shortcut_reader.h"

#include "platform/win32/wide_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

namespace platform {

namespace {

constexpr qint64 kLargestShortcut = 1024 * 1024;
// The longest text a shortcut's strings can hold (a 16-bit count).
constexpr int kLongestText = 0x10000;

// COM for the calling thread (the operation's worker), undone on every
// path; a thread already in another apartment keeps it.
class ComScope
{
public:
    ComScope()
        : m_result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))
    {
    }
    ~ComScope()
    {
        if (SUCCEEDED(m_result))
            ::CoUninitialize();
    }
    bool usable() const { return SUCCEEDED(m_result) || m_result == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_result;
};

template <typename T>
class ComPointer
{
public:
    ~ComPointer()
    {
        if (m_pointer)
            m_pointer->Release();
    }
    T **out() { return &m_pointer; }
    T *operator->() const { return m_pointer; }
    T *get() const { return m_pointer; }

private:
    T *m_pointer = nullptr;
};

QString fromWide(const wchar_t *text)
{
    return QString::fromWCharArray(text);
}

} // namespace

Shortcut readShortcut(const QString &path)
{
    Shortcut shortcut;
    // QFileInfo reports a shortcut as a link and answers for its target, so
    // only a real link or junction is refused here, and the size is that of
    // the open file itself.
    const QFileInfo info(path);
    if (info.isSymbolicLink() || info.isJunction())
        return shortcut;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestShortcut)
            return shortcut;
    }

    ComScope com;
    if (!com.usable())
        return shortcut;
    ComPointer<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void **>(link.out()))))
        return shortcut;
    ComPointer<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(file.out()))))
        return shortcut;
    const QString nativePath = QDir::toNativeSeparators(path);
    if (FAILED(file->Load(win32::wideText(nativePath), STGM_READ)))
        return shortcut;
    shortcut.readable = true;

    // GetPath only reads what the file holds: it neither resolves the
    // target nor looks for it on the disk.
    std::vector<wchar_t> text(kLongestText + 1, L'\0');
    if (link->GetPath(text.data(), kLongestText, nullptr, SLGP_RAWPATH) == S_OK)
        shortcut.target = fromWide(text.data());
    text[0] = L'\0';
    if (SUCCEEDED(link->GetArguments(text.data(), kLongestText)))
        shortcut.arguments = fromWide(text.data());
    text[0] = L'\0';
    if (SUCCEEDED(link->GetWorkingDirectory(text.data(), kLongestText)))
        shortcut.workingDirectory = fromWide(text.data());
    return shortcut;
}

} // namespace platform
