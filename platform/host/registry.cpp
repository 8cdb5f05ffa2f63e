#include "platform/registry.h"

#include "machine/machine.h"
#include "machine/registry_hive.h"
#include "kit/services.h"

#include <QStringList>


namespace platform {

namespace {

QString rootName(RegistryRoot root)
{
    return root == RegistryRoot::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                              : QStringLiteral("HKEY_CURRENT_USER");
}

QString fullPath(RegistryRoot root, const QString &subKey)
{
    return host::hive::normalisedPath(rootName(root) + QLatin1Char('\\') + subKey);
}

bool wantsWrite(quint32 access)
{
    return (access & 0x0006) != 0; // KEY_SET_VALUE | KEY_CREATE_SUB_KEY
}

long accessCheck(const QString &path, quint32 access)
{
    return wantsWrite(access) && host::hive::isWriteDenied(path) ? reg::kAccessDenied : reg::kSuccess;
}

// The update repair service of the simulated machine works on the
// services' keys; a look at them finds its work done, as any command's does.
void repairServicesBeforeLook(const QString &path)
{
    static const QString services = QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services");
    if (path.startsWith(services, Qt::CaseInsensitive))
        sim::repairUpdateService();
}

} // namespace

RegistryKey::~RegistryKey()
{
    close();
}

long RegistryKey::open(RegistryRoot root, const QString &subKey, quint32 access)
{
    close();
    const QString path = fullPath(root, subKey);
    repairServicesBeforeLook(path);
    if (!host::hive::keyExists(path))
        return reg::kFileNotFound;
    const long check = accessCheck(path, access);
    if (check != reg::kSuccess)
        return check;
    m_path = path;
    m_access = access;
    m_open = true;
    return reg::kSuccess;
}

long RegistryKey::create(RegistryRoot root, const QString &subKey, quint32 access)
{
    close();
    const QString path = fullPath(root, subKey);
    repairServicesBeforeLook(path);
    // Each missing key is made in turn, and making one needs a parent that
    // takes changes; a refusal half-way keeps the keys made before it, as
    // the system's own create does.
    const QStringList parts = path.split(QLatin1Char('\\'));
    QString key = parts.first();
    for (int i = 1; i < parts.size(); ++i) {
        const QString parent = key;
        key += QLatin1Char('\\') + parts.at(i);
        if (host::hive::keyExists(key))
            continue;
        if (host::hive::isWriteDenied(parent) || host::hive::isWriteDenied(key))
            return reg::kAccessDenied;
        const long created = host::hive::createKey(key);
        if (created != reg::kSuccess)
            return created;
    }
    const long check = accessCheck(path, access | 0x0004);
    if (check != reg::kSuccess)
        return check;
    m_path = path;
    m_access = access;
    m_open = true;
    return reg::kSuccess;
}

bool RegistryKey::isOpen() const
{
    return m_open;
}

void RegistryKey::close()
{
    m_open = false;
    m_path.clear();
    m_access = 0;
}

long RegistryKey::queryValue(const QString &name, quint32 bufferSize, QByteArray *data, quint32 *type) const
{
    if (!m_open)
        return reg::kInvalidHandle;
    if ((m_access & 0x0001) == 0) // KEY_QUERY_VALUE
        return reg::kAccessDenied;
    QByteArray stored;
    quint32 storedType = 0;
    const long result = host::hive::queryValue(m_path, name, &stored, &storedType);
    if (result != reg::kSuccess)
        return result;
    if (quint32(stored.size()) > bufferSize)
        return reg::kMoreData;
    if (data)
        *data = stored;
    if (type)
        *type = storedType;
    return reg::kSuccess;
}

long RegistryKey::setValue(const QString &name, quint32 type, const QByteArray &data)
{
    if (!m_open)
        return reg::kInvalidHandle;
    if ((m_access & 0x0002) == 0) // KEY_SET_VALUE
        return reg::kAccessDenied;
    return host::hive::setValue(m_path, name, type, data);
}

long RegistryKey::deleteValue(const QString &name)
{
    if (!m_open)
        return reg::kInvalidHandle;
    if ((m_access & 0x0002) == 0)
        return reg::kAccessDenied;
    return host::hive::deleteValue(m_path, name);
}

long RegistryKey::deleteKey(RegistryRoot root, const QString &subKey)
{
    const QString path = fullPath(root, subKey);
    const long check = accessCheck(path, 0x0006);
    if (check != reg::kSuccess)
        return check;
    return host::hive::deleteKey(path);
}

} // namespace platform
