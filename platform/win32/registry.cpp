#include "platform/registry.h"

#include "platform/win32/wide_text.h"

#include <windows.h>

namespace platform {

namespace {

static_assert(reg::kKeyRead == KEY_READ && reg::kKeyWrite == KEY_WRITE && reg::kKeyAllAccess == KEY_ALL_ACCESS,
              "access masks");
static_assert(reg::kTypeSz == REG_SZ && reg::kTypeExpandSz == REG_EXPAND_SZ && reg::kTypeBinary == REG_BINARY
                  && reg::kTypeDword == REG_DWORD,
              "value types");
static_assert(reg::kSuccess == ERROR_SUCCESS && reg::kFileNotFound == ERROR_FILE_NOT_FOUND
                  && reg::kAccessDenied == ERROR_ACCESS_DENIED && reg::kInvalidHandle == ERROR_INVALID_HANDLE
                  && reg::kMoreData == ERROR_MORE_DATA,
              "result codes");

HKEY rootKey(RegistryRoot root)
{
    return root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

} // namespace

RegistryKey::~RegistryKey()
{
    close();
}

long RegistryKey::open(RegistryRoot root, const QString &subKey, quint32 access)
{
    close();
    HKEY key = nullptr;
    const LONG result = ::RegOpenKeyExW(rootKey(root), win32::wideText(subKey), 0, access, &key);
    if (result == ERROR_SUCCESS)
        m_handle = key;
    return result;
}

long RegistryKey::create(RegistryRoot root, const QString &subKey, quint32 access)
{
    close();
    HKEY key = nullptr;
    const LONG result = ::RegCreateKeyExW(rootKey(root), win32::wideText(subKey), 0, nullptr,
                                          REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
    if (result == ERROR_SUCCESS)
        m_handle = key;
    return result;
}

bool RegistryKey::isOpen() const
{
    return m_handle != nullptr;
}

void RegistryKey::close()
{
    if (m_handle)
        ::RegCloseKey(static_cast<HKEY>(m_handle));
    m_handle = nullptr;
}

long RegistryKey::queryValue(const QString &name, quint32 bufferSize, QByteArray *data, quint32 *type) const
{
    if (!m_handle)
        return ERROR_INVALID_HANDLE;
    // Always read into a real buffer: without one the system reports the
    // size instead of refusing data that does not fit.
    QByteArray buffer(int(bufferSize) + 1, '\0');
    DWORD size = bufferSize;
    DWORD storedType = REG_NONE;
    const LONG result = ::RegQueryValueExW(static_cast<HKEY>(m_handle), win32::wideText(name), nullptr,
                                           type ? &storedType : nullptr,
                                           reinterpret_cast<BYTE *>(buffer.data()), &size);
    if (result != ERROR_SUCCESS)
        return result;
    if (data)
        *data = buffer.left(int(size));
    if (type)
        *type = storedType;
    return result;
}

long RegistryKey::setValue(const QString &name, quint32 type, const QByteArray &data)
{
    if (!m_handle)
        return ERROR_INVALID_HANDLE;
    return ::RegSetValueExW(static_cast<HKEY>(m_handle), win32::wideText(name), 0, type,
                            reinterpret_cast<const BYTE *>(data.constData()), DWORD(data.size()));
}

long RegistryKey::deleteValue(const QString &name)
{
    if (!m_handle)
        return ERROR_INVALID_HANDLE;
    return ::RegDeleteValueW(static_cast<HKEY>(m_handle), win32::wideText(name));
}

long RegistryKey::deleteKey(RegistryRoot root, const QString &subKey)
{
    return ::RegDeleteKeyW(rootKey(root), win32::wideText(subKey));
}

} // namespace platform
