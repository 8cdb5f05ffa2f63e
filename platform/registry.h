#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace platform {

enum class RegistryRoot { LocalMachine, CurrentUser };

namespace reg {
// Access masks, value types and result codes with their Windows values.
constexpr quint32 kKeyRead = 0x20019;
constexpr quint32 kKeyWrite = 0x20006;
constexpr quint32 kKeyReadWrite = kKeyRead | kKeyWrite; // 0x2001F
constexpr quint32 kKeyAllAccess = 0xF003F;

constexpr quint32 kTypeNone = 0;
constexpr quint32 kTypeSz = 1;
constexpr quint32 kTypeExpandSz = 2;
constexpr quint32 kTypeBinary = 3;
constexpr quint32 kTypeDword = 4;

constexpr long kSuccess = 0;
constexpr long kFileNotFound = 2;
constexpr long kAccessDenied = 5;
constexpr long kInvalidHandle = 6;
constexpr long kMoreData = 234;
constexpr long kBadDatabase = 1009; // the stored registry is damaged
} // namespace reg

// One open registry key; closed when the object goes. Values are raw bytes
// with a type, exactly as the system stores them.
class RegistryKey
{
public:
    RegistryKey() = default;
    ~RegistryKey();
    RegistryKey(const RegistryKey &) = delete;
    RegistryKey &operator=(const RegistryKey &) = delete;

    // Opens an existing key (RegOpenKeyExW).
    long open(RegistryRoot root, const QString &subKey, quint32 access);
    // Opens the key, creating it and any missing parents (RegCreateKeyExW).
    long create(RegistryRoot root, const QString &subKey, quint32 access);
    bool isOpen() const;
    void close();

    // Reads a value into a buffer of `bufferSize` bytes. Fails with
    // kMoreData when the stored data is larger than the buffer.
    long queryValue(const QString &name, quint32 bufferSize, QByteArray *data = nullptr,
                    quint32 *type = nullptr) const;
    long setValue(const QString &name, quint32 type, const QByteArray &data);
    long deleteValue(const QString &name);

    // Deletes a key that has no subkeys (RegDeleteKeyW).
    static long deleteKey(RegistryRoot root, const QString &subKey);

private:
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    QString m_path;     // full key path, "HKEY_LOCAL_MACHINE\..."
    quint32 m_access = 0;
    bool m_open = false;
#endif
};

// UTF-16LE text with its terminating zero, zero-filled up to `blockChars`
// characters when that is larger.
QByteArray registryText(const QString &text, int blockChars = 0);
// The text of REG_SZ data up to its first zero character.
QString registryTextValue(const QByteArray &data);
QByteArray registryDword(quint32 value);
quint32 registryDwordValue(const QByteArray &data);

} // namespace platform
