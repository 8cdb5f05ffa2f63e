#include "page_test_support.h"

#include "support/machine_fixture.h"

#include "drives/get_driver_info.h"
#include "machine/machine.h"
#include "platform/registry.h"
#include "tools/page_parts.h"
#include "widgets/wait_button.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QtTest>

namespace page_test {

QJsonObject disk(int number, int bus)
{
    return QJsonObject{{QStringLiteral("number"), number},       {QStringLiteral("bus"), bus},
                       {QStringLiteral("vendor"), "Vendor"},     {QStringLiteral("product"), "Product"},
                       {QStringLiteral("revision"), "1.0"},      {QStringLiteral("cylinders"), 1000},
                       {QStringLiteral("tracksPerCylinder"), 255}, {QStringLiteral("sectorsPerTrack"), 63},
                       {QStringLiteral("bytesPerSector"), 512},  {QStringLiteral("readOnly"), false}};
}

QJsonObject volume(const QString &root, const QString &label, int diskNumber, const QString &folder)
{
    return QJsonObject{{QStringLiteral("root"), root},
                       {QStringLiteral("label"), label},
                       {QStringLiteral("disk"), diskNumber},
                       {QStringLiteral("folder"), folder}};
}

void setDrives(const QString &machineFolder, const QList<QJsonObject> &disks, const QList<QJsonObject> &volumes)
{
    QJsonArray diskArray;
    for (const QJsonObject &entry : disks)
        diskArray.append(entry);
    QJsonArray volumeArray;
    for (const QJsonObject &entry : volumes) {
        volumeArray.append(entry);
        QDir(machineFolder).mkpath(entry.value(QStringLiteral("folder")).toString());
    }
    QVERIFY(host::Machine::updateProfile([&](QJsonObject &profile) {
        profile.insert(QStringLiteral("disks"), diskArray);
        profile.insert(QStringLiteral("volumes"), volumeArray);
    }));
}

void setDiskFlag(int number, const QString &flag, bool value)
{
    QVERIFY(host::Machine::updateProfile([&](QJsonObject &profile) {
        QJsonArray disks = profile.value(QStringLiteral("disks")).toArray();
        for (int i = 0; i < disks.size(); ++i) {
            QJsonObject entry = disks.at(i).toObject();
            if (entry.value(QStringLiteral("number")).toInt(-1) == number) {
                entry.insert(flag, value);
                disks.replace(i, entry);
            }
        }
        profile.insert(QStringLiteral("disks"), disks);
    }));
}

void setWriteProtectPolicy(quint32 value)
{
    setMachineDword(QStringLiteral("SYSTEM\\CurrentControlSet\\Control\\StorageDevicePolicies"),
                    QStringLiteral("WriteProtect"), value);
}

void setMachineDword(const QString &keyPath, const QString &name, quint32 value)
{
    platform::RegistryKey key;
    QCOMPARE(key.create(platform::RegistryRoot::LocalMachine, keyPath, platform::reg::kKeyReadWrite),
             platform::reg::kSuccess);
    QCOMPARE(key.setValue(name, platform::reg::kTypeDword, platform::registryDword(value)), platform::reg::kSuccess);
}

void waitForFirstFill()
{
    // Timers fire in the order they fall due, so a later one marks the end.
    bool passed = false;
    QTimer::singleShot(5, [&passed] { passed = true; });
    QTRY_VERIFY(passed);
}

void rescanDrives()
{
    CGetDriverInfo::GetInstance()->GetDriverList(true);
}

QStringList items(QComboBox *comboBox)
{
    QStringList texts;
    for (int i = 0; comboBox && i < comboBox->count(); ++i)
        texts.append(comboBox->itemText(i));
    return texts;
}

QLabel *progressLine(QWidget *page)
{
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->text() == QLatin1String("Operation is in progress. Please wait a moment..."))
            return label;
    }
    return nullptr;
}

QLabel *progressLineByName(QWidget *page)
{
    return page->findChild<QLabel *>(QStringLiteral("progressLine"));
}

QStringList loggedCommands()
{
    return commandLogOf(host::Machine::folder());
}

QList<QJsonObject> withoutUsbReports(const QList<QJsonObject> &events)
{
    QList<QJsonObject> kept;
    for (const QJsonObject &event : events) {
        if (event.value(QStringLiteral("Activity")).toString() != QLatin1String("Info_USBinfo"))
            kept.append(event);
    }
    return kept;
}

void press(CWaitButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    // A whole click: a release alone starts nothing.
    QTest::mouseClick(button, Qt::LeftButton);
}

QString busyBoxProblem(const QList<DialogAnswerer::Seen> &dialogs)
{
    if (dialogs.size() != 1)
        return QStringLiteral("%1 result boxes, not one").arg(dialogs.size());
    const DialogAnswerer::Seen &seen = dialogs.first();
    if (!seen.textFits)
        return QStringLiteral("the text does not fit");
    if (seen.title != page_parts::busyTitle() || seen.message != page_parts::busyMessage())
        return QStringLiteral("another box: ") + seen.title + QLatin1String(" / ") + seen.message;
    if (seen.buttonText != QLatin1String("OK"))
        return QStringLiteral("its button is ") + seen.buttonText;
    return QString();
}

} // namespace page_test
