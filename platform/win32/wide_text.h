#pragma once

#include <QString>

namespace platform {
namespace win32 {

// A QString's UTF-16 units with their terminating zero, as the *W calls take
// them. Valid as long as `text` lives and is not changed.
inline const wchar_t *wideText(const QString &text)
{
    static_assert(sizeof(wchar_t) == sizeof(ushort), "wchar_t must be UTF-16 on Windows");
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

} // namespace win32
} // namespace platform
