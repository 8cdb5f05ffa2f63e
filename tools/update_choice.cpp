#include "tools/update_choice.h"

#include "platform/registry.h"

namespace update_choice {

namespace {

using platform::RegistryKey;
using platform::RegistryRoot;
namespace reg = platform::reg;

const QString kChoice = QStringLiteral("UpdatesChoice");
const QString kChoiceTime = QStringLiteral("UpdatesChoiceTime");
const QString kKeepOff = QStringLiteral("KeepUpdatesOff");
const QString kNoticed = QStringLiteral("UpdatesReversalNoticed");

QString isoUtc(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODate);
}

// Text values are short; a longer one is not ours.
QString textOf(const RegistryKey &key, const QString &name, bool *present = nullptr)
{
    QByteArray data;
    quint32 type = reg::kTypeNone;
    const bool read = key.queryValue(name, 128, &data, &type) == reg::kSuccess && type == reg::kTypeSz;
    if (present)
        *present = read;
    return read ? platform::registryTextValue(data) : QString();
}

} // namespace

QString keyPath()
{
    return QStringLiteral("SOFTWARE\\Orvane Tandry");
}

Remembered read()
{
    Remembered remembered;
    RegistryKey key;
    if (key.open(RegistryRoot::LocalMachine, keyPath(), reg::kKeyRead) != reg::kSuccess)
        return remembered;
    const QString choice = textOf(key, kChoice);
    if (choice == QLatin1String("off"))
        remembered.choice = Choice::Off;
    else if (choice == QLatin1String("on"))
        remembered.choice = Choice::On;
    remembered.time = textOf(key, kChoiceTime);
    QByteArray data;
    quint32 type = reg::kTypeNone;
    remembered.keepOff = key.queryValue(kKeepOff, 4, &data, &type) == reg::kSuccess && type == reg::kTypeDword
                      && data.size() == 4 && platform::registryDwordValue(data) == 1;
    textOf(key, kNoticed, &remembered.reversalNoticed);
    return remembered;
}

bool remember(Choice choice, const QDateTime &at)
{
    if (choice == Choice::None)
        return false;
    RegistryKey key;
    if (key.create(RegistryRoot::LocalMachine, keyPath(), reg::kKeyReadWrite) != reg::kSuccess)
        return false;
    const bool written =
        key.setValue(kChoice, reg::kTypeSz, platform::registryText(choice == Choice::Off ? QStringLiteral("off") : QStringLiteral("on"))) == reg::kSuccess
        && key.setValue(kChoiceTime, reg::kTypeSz, platform::registryText(isoUtc(at))) == reg::kSuccess;
    key.deleteValue(kNoticed);
    return written;
}

bool setKeepOff(bool keepOff)
{
    RegistryKey key;
    return key.create(RegistryRoot::LocalMachine, keyPath(), reg::kKeyReadWrite) == reg::kSuccess
        && key.setValue(kKeepOff, reg::kTypeDword, platform::registryDword(keepOff ? 1 : 0)) == reg::kSuccess;
}

bool setReversalNoticed(bool noticed, const QDateTime &at)
{
    RegistryKey key;
    if (!noticed) {
        // Nothing to clear where the key was never made.
        if (key.open(RegistryRoot::LocalMachine, keyPath(), reg::kKeyReadWrite) != reg::kSuccess)
            return true;
        const long deleted = key.deleteValue(kNoticed);
        return deleted == reg::kSuccess || deleted == reg::kFileNotFound;
    }
    return key.create(RegistryRoot::LocalMachine, keyPath(), reg::kKeyReadWrite) == reg::kSuccess
        && key.setValue(kNoticed, reg::kTypeSz, platform::registryText(isoUtc(at))) == reg::kSuccess;
}

} // namespace update_choice
