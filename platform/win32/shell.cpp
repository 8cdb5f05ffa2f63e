#include "platform/shell.h"

#include <windows.h>
#include <shellapi.h>

namespace platform {

bool shellOpen(const QString &path)
{
    const QByteArray file = path.toLocal8Bit();
    const HINSTANCE result = ::ShellExecuteA(nullptr, "Open", file.constData(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success; the others are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace platform
