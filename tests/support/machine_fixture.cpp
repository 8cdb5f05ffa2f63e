#include "support/machine_fixture.h"

#ifndef Q_OS_WIN
#include "machine/machine.h"

#include <QFile>

MachineFixture::MachineFixture()
{
    m_hadPrevious = qEnvironmentVariableIsSet("ORVANE_MACHINE");
    m_previous = qgetenv("ORVANE_MACHINE");
    m_valid = m_dir.isValid() && host::Machine::createDemoMachine(m_dir.path());
    qputenv("ORVANE_MACHINE", QFile::encodeName(m_dir.path()));
}

MachineFixture::~MachineFixture()
{
    if (m_hadPrevious)
        qputenv("ORVANE_MACHINE", m_previous);
    else
        qunsetenv("ORVANE_MACHINE");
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
