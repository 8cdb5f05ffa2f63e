#include "support/machine_fixture.h"

#ifndef Q_OS_WIN
#include "machine/machine.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>

MachineFixture::MachineFixture()
    : m_variable("ORVANE_MACHINE", QFile::encodeName(m_dir.path()))
{
    m_valid = m_dir.isValid() && host::Machine::createDemoMachine(m_dir.path());
    // The demo's slow disk check is for people; the suites set their own.
    if (m_valid)
        setProfileEntry(QStringLiteral("faults"), QJsonObject());
}

QJsonObject MachineFixture::profile() const
{
    return host::readJsonFile(path(QStringLiteral("machine.json")));
}

void MachineFixture::setProfile(const QJsonObject &profile)
{
    host::writeJsonFile(path(QStringLiteral("machine.json")), profile);
}

void MachineFixture::setProfileEntry(const QString &key, const QJsonValue &value)
{
    QJsonObject object = profile();
    object.insert(key, value);
    setProfile(object);
}

void MachineFixture::setDiskEntry(int number, const QString &key, const QJsonValue &value)
{
    setListEntry(QStringLiteral("disks"), QStringLiteral("number"), number, key, value);
}

void MachineFixture::setVolumeEntry(const QString &root, const QString &key, const QJsonValue &value)
{
    setListEntry(QStringLiteral("volumes"), QStringLiteral("root"), root, key, value);
}

void MachineFixture::setListEntry(const QString &list, const QString &idKey, const QJsonValue &id, const QString &key,
                                  const QJsonValue &value)
{
    QJsonArray entries = profile().value(list).toArray();
    for (int i = 0; i < entries.size(); ++i) {
        QJsonObject entry = entries.at(i).toObject();
        if (entry.value(idKey) == id) {
            entry.insert(key, value);
            entries.replace(i, entry);
        }
    }
    setProfileEntry(list, entries);
}
QStringList commandLogOf(const QString &machineFolder)
{
    QStringList commands;
    QFile file(machineFolder + QStringLiteral("/command-log.jsonl"));
    if (!file.open(QIODevice::ReadOnly))
        return commands;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            commands.append(QJsonDocument::fromJson(line).object().value(QStringLiteral("commandLine")).toString());
    }
    return commands;
}
#endif
