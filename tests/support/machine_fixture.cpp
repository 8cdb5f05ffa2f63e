#include "support/machine_fixture.h"

#ifndef Q_OS_WIN
#include "machine/machine.h"

#include <QFile>

MachineFixture::MachineFixture()
    : m_variable("ORVANE_MACHINE", QFile::encodeName(m_dir.path()))
{
    m_valid = m_dir.isValid() && host::Machine::createDemoMachine(m_dir.path());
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
#endif
