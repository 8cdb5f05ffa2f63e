// reg query|add|delete on the simulated registry (registry.json, see
// machine/registry_hive.h), printing as reg.exe does. Without /f, add asks
// before overwriting a value and delete before deleting.
#include "kit/invocation.h"
#include "kit/services.h"
#include "kit/simulated_disks.h"
#include "machine/machine.h"
#include "machine/registry_hive.h"
#include "platform/registry.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QtEndian>

namespace {

using namespace platform;

constexpr quint32 kTypeMultiSz = 7;
constexpr quint32 kTypeQword = 11;

const char kNotFound[] = "ERROR: The system was unable to find the specified registry key or value.";

struct Arguments
{
    QString verb;
    QString key;         // full, "HKEY_LOCAL_MACHINE\..."
    QString valueName;
    bool hasValueName = false; // /v or /ve
    bool allValues = false;    // /va
    QString type = QStringLiteral("REG_SZ");
    QString data;
    bool force = false;
    bool valid = true;
};

QString fullKey(const QString &key)
{
    static const QList<QPair<QString, QString>> roots{
        {QStringLiteral("HKLM"), QStringLiteral("HKEY_LOCAL_MACHINE")},
        {QStringLiteral("HKCU"), QStringLiteral("HKEY_CURRENT_USER")},
        {QStringLiteral("HKCR"), QStringLiteral("HKEY_CLASSES_ROOT")},
        {QStringLiteral("HKU"), QStringLiteral("HKEY_USERS")},
        {QStringLiteral("HKCC"), QStringLiteral("HKEY_CURRENT_CONFIG")}};
    const QString path = host::hive::normalisedPath(key);
    const QString first = path.section(QLatin1Char('\\'), 0, 0);
    const QString rest = path.section(QLatin1Char('\\'), 1);
    for (const auto &root : roots) {
        if (first.compare(root.first, Qt::CaseInsensitive) == 0 || first.compare(root.second, Qt::CaseInsensitive) == 0)
            return rest.isEmpty() ? root.second : root.second + QLatin1Char('\\') + rest;
    }
    return {};
}

Arguments parse(const QStringList &words)
{
    Arguments arguments;
    arguments.verb = words.value(0).toLower();
    arguments.key = fullKey(words.value(1));
    arguments.valid = !arguments.key.isEmpty();
    QStringList seen;
    for (int i = 2; i < words.size(); ++i) {
        const QString option = words.at(i).toLower();
        const bool hasNext = i + 1 < words.size();
        // reg.exe takes each switch once.
        if (seen.contains(option)) {
            arguments.valid = false;
            break;
        }
        seen.append(option);
        if (option == QLatin1String("/v") && hasNext) {
            arguments.valueName = words.at(++i);
            arguments.hasValueName = true;
        } else if (option == QLatin1String("/ve")) {
            arguments.hasValueName = true;
        } else if (option == QLatin1String("/va")) {
            arguments.allValues = true;
        } else if (option == QLatin1String("/t") && hasNext) {
            arguments.type = words.at(++i).toUpper();
        } else if (option == QLatin1String("/d") && hasNext) {
            arguments.data = words.at(++i);
        } else if (option == QLatin1String("/f")) {
            arguments.force = true;
        } else {
            arguments.valid = false;
        }
    }
    return arguments;
}

QString typeName(quint32 type)
{
    switch (type) {
    case reg::kTypeSz: return QStringLiteral("REG_SZ");
    case reg::kTypeExpandSz: return QStringLiteral("REG_EXPAND_SZ");
    case reg::kTypeBinary: return QStringLiteral("REG_BINARY");
    case reg::kTypeDword: return QStringLiteral("REG_DWORD");
    case kTypeMultiSz: return QStringLiteral("REG_MULTI_SZ");
    case kTypeQword: return QStringLiteral("REG_QWORD");
    default: return QStringLiteral("REG_NONE");
    }
}

QString dataText(quint32 type, const QByteArray &data)
{
    switch (type) {
    case reg::kTypeSz:
    case reg::kTypeExpandSz:
        return registryTextValue(data);
    case reg::kTypeDword:
        return QStringLiteral("0x%1").arg(registryDwordValue(data), 0, 16);
    case kTypeQword:
        return data.size() >= 8 ? QStringLiteral("0x%1").arg(qFromLittleEndian<quint64>(data.constData()), 0, 16) : QString();
    case kTypeMultiSz: {
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data.constData()), data.size() / 2);
        while (text.endsWith(QChar(0)))
            text.chop(1);
        return text.replace(QChar(0), QStringLiteral("\\0"));
    }
    default:
        return QString::fromLatin1(data.toHex().toUpper());
    }
}

// The data reg.exe stores for /t TYPE /d DATA; false when it cannot be read.
bool encode(const QString &type, const QString &text, quint32 *typeCode, QByteArray *data)
{
    bool ok = true;
    if (type == QLatin1String("REG_SZ") || type == QLatin1String("REG_EXPAND_SZ")) {
        *typeCode = type == QLatin1String("REG_SZ") ? reg::kTypeSz : reg::kTypeExpandSz;
        *data = registryText(text);
    } else if (type == QLatin1String("REG_DWORD")) {
        *typeCode = reg::kTypeDword;
        const quint32 value = text.isEmpty() ? 0 : text.toUInt(&ok, 0);
        *data = registryDword(value);
    } else if (type == QLatin1String("REG_QWORD")) {
        *typeCode = kTypeQword;
        const quint64 value = text.isEmpty() ? 0 : text.toULongLong(&ok, 0);
        data->resize(8);
        qToLittleEndian<quint64>(value, data->data());
    } else if (type == QLatin1String("REG_BINARY")) {
        *typeCode = reg::kTypeBinary;
        // fromHex skips what is not a digit; reg.exe refuses it.
        const QRegularExpression hexDigits(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
        ok = hexDigits.match(text).hasMatch();
        *data = QByteArray::fromHex(text.toLatin1());
    } else if (type == QLatin1String("REG_MULTI_SZ")) {
        *typeCode = kTypeMultiSz;
        QByteArray bytes;
        for (const QString &part : text.split(QStringLiteral("\\0"), Qt::SkipEmptyParts))
            bytes += registryText(part);
        *data = bytes + QByteArray(2, '\0');
    } else {
        ok = false;
    }
    return ok;
}

class RegistryTool
{
public:
    explicit RegistryTool(sim::Console &console)
        : m_console(console)
    {
    }

    int run(const QStringList &words)
    {
        const Arguments arguments = parse(words);
        const bool knownVerb = arguments.verb == QLatin1String("query") || arguments.verb == QLatin1String("add")
                            || arguments.verb == QLatin1String("delete");
        if (!knownVerb || !arguments.valid) {
            m_console.line(QStringLiteral("ERROR: Invalid syntax."));
            m_console.line(QStringLiteral("Type \"REG %1 /?\" for usage.").arg(knownVerb ? arguments.verb.toUpper() : QString()).simplified());
            return 1;
        }
        if (arguments.verb == QLatin1String("query"))
            return query(arguments);
        if (!writable(arguments.key))
            return failed(reg::kAccessDenied);
        // A root key cannot be deleted.
        if (arguments.verb == QLatin1String("delete") && !arguments.key.contains(QLatin1Char('\\'))
            && !arguments.hasValueName && !arguments.allValues) {
            m_console.line(QStringLiteral("ERROR: Invalid key name."));
            m_console.line(QStringLiteral("Type \"REG DELETE /?\" for usage."));
            return 1;
        }
        return arguments.verb == QLatin1String("add") ? add(arguments) : remove(arguments);
    }

private:
    bool writable(const QString &key) const { return !host::hive::isWriteDenied(key); }

    QString valueLine(const QString &key, const QString &name) const
    {
        QByteArray data;
        quint32 type = 0;
        host::hive::queryValue(key, name, &data, &type);
        return QStringLiteral("    %1    %2    %3").arg(name.isEmpty() ? QStringLiteral("(Default)") : name, typeName(type), dataText(type, data));
    }

    // A change that did not happen, as reg.exe words the Windows error.
    int failed(long result)
    {
        if (result == reg::kFileNotFound)
            return notFound();
        m_console.line(result == reg::kBadDatabase ? QStringLiteral("ERROR: The configuration registry database is corrupt.")
                                                   : QStringLiteral("ERROR: Access is denied."));
        return 1;
    }

    int notFound()
    {
        m_console.line(QString::fromLatin1(kNotFound));
        return 1;
    }

    bool confirm(const QString &question)
    {
        m_console.write(question + QStringLiteral("? "));
        const QString answer = m_console.readLine().trimmed();
        return answer.startsWith(QLatin1Char('y'), Qt::CaseInsensitive);
    }

    int query(const Arguments &arguments)
    {
        if (!host::hive::keyExists(arguments.key))
            return notFound();
        if (arguments.hasValueName) {
            if (host::hive::queryValue(arguments.key, arguments.valueName, nullptr, nullptr) != reg::kSuccess)
                return notFound();
            m_console.line();
            m_console.line(arguments.key);
            m_console.line(valueLine(arguments.key, arguments.valueName));
            m_console.line();
            return 0;
        }
        const QStringList values = host::hive::valueNames(arguments.key);
        const QStringList children = host::hive::subKeys(arguments.key);
        if (!values.isEmpty()) {
            m_console.line();
            m_console.line(arguments.key);
            for (const QString &name : values)
                m_console.line(valueLine(arguments.key, name));
        }
        m_console.line();
        for (const QString &child : children)
            m_console.line(child);
        return 0;
    }

    int add(const Arguments &arguments)
    {
        quint32 type = 0;
        QByteArray data;
        if (arguments.hasValueName && !encode(arguments.type, arguments.data, &type, &data)) {
            m_console.line(QStringLiteral("ERROR: Invalid syntax."));
            m_console.line(QStringLiteral("Type \"REG ADD /?\" for usage."));
            return 1;
        }
        if (arguments.hasValueName && !arguments.force
            && host::hive::queryValue(arguments.key, arguments.valueName, nullptr, nullptr) == reg::kSuccess
            && !confirm(QStringLiteral("Value %1 exists, overwrite(Yes/No)").arg(arguments.valueName.isEmpty() ? QStringLiteral("(Default)") : arguments.valueName))) {
            m_console.line(QStringLiteral("The operation was canceled by the user."));
            return 0;
        }
        // A write policy changed now reaches mounted volumes of some disks
        // only at their next mount.
        sim::keepMountedWritability();
        long result = host::hive::createKey(arguments.key);
        if (result == reg::kSuccess && arguments.hasValueName)
            result = host::hive::setValue(arguments.key, arguments.valueName, type, data);
        if (result != reg::kSuccess)
            return failed(result);
        m_console.line(QStringLiteral("The operation completed successfully."));
        return 0;
    }

    int remove(const Arguments &arguments)
    {
        long result = reg::kSuccess;
        if (!host::hive::keyExists(arguments.key))
            return notFound();
        sim::keepMountedWritability();
        if (arguments.hasValueName) {
            if (host::hive::queryValue(arguments.key, arguments.valueName, nullptr, nullptr) != reg::kSuccess)
                return notFound();
            if (!arguments.force && !confirm(QStringLiteral("Delete the registry value %1 (Yes/No)").arg(arguments.valueName)))
                return 0;
            result = host::hive::deleteValue(arguments.key, arguments.valueName);
        } else if (arguments.allValues) {
            if (!arguments.force && !confirm(QStringLiteral("Delete all values under the registry key %1 (Yes/No)").arg(arguments.key)))
                return 0;
            for (const QString &name : host::hive::valueNames(arguments.key)) {
                if (result == reg::kSuccess)
                    result = host::hive::deleteValue(arguments.key, name);
            }
        } else {
            if (!arguments.force && !confirm(QStringLiteral("Permanently delete the registry key %1 (Yes/No)").arg(arguments.key)))
                return 0;
            result = host::hive::deleteTree(arguments.key);
        }
        if (result != reg::kSuccess)
            return failed(result);
        m_console.line(QStringLiteral("The operation completed successfully."));
        return 0;
    }

    sim::Console &m_console;
};

} // namespace

int main(int argc, char **argv)
{
    sim::Invocation invocation(argc, argv);
    RegistryTool tool(invocation.console());
    return invocation.finish(tool.run(invocation.arguments()));
}
