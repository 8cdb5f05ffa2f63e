#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/scoped_environment.h"

#ifndef Q_OS_WIN
// A simulated machine in a temporary folder, selected through ORVANE_MACHINE
// for as long as the fixture lives. Starts as a copy of the demo machine.
// The command lines of a machine folder's command-log.jsonl, in order.
QStringList commandLogOf(const QString &machineFolder);

class MachineFixture
{
public:
    MachineFixture();
    MachineFixture(const MachineFixture &) = delete;
    MachineFixture &operator=(const MachineFixture &) = delete;

    bool isValid() const { return m_valid; }
    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

    QJsonObject profile() const;
    void setProfile(const QJsonObject &profile);
    // Sets one top-level entry of machine.json ("administrator", "faults", ...).
    void setProfileEntry(const QString &key, const QJsonValue &value);
    // Sets one member of the disk entry numbered `number`, or of the volume
    // entry whose root is `root` ("E:\\").
    void setDiskEntry(int number, const QString &key, const QJsonValue &value);
    void setVolumeEntry(const QString &root, const QString &key, const QJsonValue &value);

    // The command lines of the machine's command-log.jsonl, in order.
    QStringList loggedCommands() const { return commandLogOf(folder()); }

private:
    void setListEntry(const QString &list, const QString &idKey, const QJsonValue &id, const QString &key, const QJsonValue &value);

    QTemporaryDir m_dir;
    ScopedEnvironment m_variable;
    bool m_valid = false;
};
#endif
