#include "platform/common_app_data.h"

#include <QDir>

#include <windows.h>
#include <shlobj.h>

namespace platform {

QString commonAppDataFolder()
{
    wchar_t buffer[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return QString();
    buffer[MAX_PATH - 1] = L'\0';
    return QDir::fromNativeSeparators(QString::fromWCharArray(buffer));
}

} // namespace platform
