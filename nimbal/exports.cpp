#include "nimbal_wrap.h"

#include "event_store.h"
#include "session_table.h"

#include <QString>

#include <cstdarg>
#include <cstring>

namespace {

// Closes the key/value list of NimbalSendInfo.
const char kEndMarker[] = "OQVGHF_{X33KHJ20-1Y4F-91l9-F970-7N08IDC2Z54X}";
// A list without its end marker would be read past its last argument; give
// up long before that can run far.
constexpr int kMaxPairs = 64;

unsigned char toByte(bool value)
{
    return value ? 1 : 0;
}

int copyOut(const QByteArray &text, char *buffer, int size)
{
    if (text.isEmpty())
        return -1;
    if (buffer && size > text.size())
        std::memcpy(buffer, text.constData(), static_cast<size_t>(text.size()) + 1);
    return text.size();
}

} // namespace

extern "C" {

int NimbalOpenSession(void)
{
    return nimbal::SessionTable::instance().open();
}

unsigned char NimbalCloseSession(int session)
{
    QList<nimbal::EventPair> pairs;
    if (!nimbal::SessionTable::instance().close(session, &pairs))
        return 0;
    return toByte(pairs.isEmpty() || nimbal::recordEvent(pairs));
}

unsigned char NimbalAddParamToSessionA(int session, const char *key, const char *value)
{
    if (!key || !value)
        return 0;
    return toByte(nimbal::SessionTable::instance().add(session, {QByteArray(key), QByteArray(value)}));
}

unsigned char NimbalAddParamToSessionW(int session, const wchar_t *key, const wchar_t *value)
{
    if (!key || !value)
        return 0;
    const nimbal::EventPair pair(QString::fromWCharArray(key).toUtf8(), QString::fromWCharArray(value).toUtf8());
    return toByte(nimbal::SessionTable::instance().add(session, pair));
}

unsigned char NimbalSendInfo(int reserved1, int reserved2, ...)
{
    Q_UNUSED(reserved1);
    va_list arguments;
    va_start(arguments, reserved2);
    QList<nimbal::EventPair> pairs;
    bool closed = false;
    for (int i = 0; i <= kMaxPairs; ++i) {
        const char *key = va_arg(arguments, const char *);
        if (!key)
            break;
        if (std::strcmp(key, kEndMarker) == 0) {
            closed = true;
            break;
        }
        if (i == kMaxPairs)
            break;
        const char *value = va_arg(arguments, const char *);
        if (!value)
            break;
        pairs.append({QByteArray(key), QByteArray(value)});
    }
    va_end(arguments);
    // A list that is not closed properly was not built by a well-behaved
    // caller; none of it is recorded.
    if (!closed || pairs.isEmpty())
        return 0;
    return toByte(nimbal::recordEvent(pairs));
}

unsigned char NimbalEnableUserInfoCollect(unsigned char enable)
{
    return toByte(nimbal::setCollectionEnabled(enable != 0));
}

unsigned char NimbalIsEnableUserInfoCollect(void)
{
    return toByte(nimbal::isCollectionEnabled());
}

int NimbalInstallConfigFilePath(char *buffer, int size)
{
    return copyOut(nimbal::configFilePath().toUtf8(), buffer, size);
}

unsigned char NimbalInstallInitUid(void)
{
    return toByte(!nimbal::userUid().isEmpty());
}

unsigned char NimbalUninstallStart(void)
{
    return toByte(nimbal::recordEvent({{"Activity", "Uninstall_Start"}}));
}

unsigned char NimbalUninstallEnd(void)
{
    const bool recorded = nimbal::recordEvent({{"Activity", "Uninstall_End"}});
    return toByte(nimbal::forgetUserUid() && recorded);
}

unsigned char NimbalEndCache(void)
{
    return toByte(nimbal::syncEvents());
}

int NimbalGetUserUid(char *buffer, int size)
{
    return copyOut(nimbal::userUid(), buffer, size);
}

} // extern "C"
