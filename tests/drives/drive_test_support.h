#pragma once

#include "drives/drive_record.h"
#include "support/machine_fixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

// Small builders and recorders shared by the drive suites.
namespace drive_test {

QJsonObject disk(int number, int bus, const QString &vendor = QStringLiteral("Vendor"),
                 const QString &product = QStringLiteral("Product"), const QString &revision = QStringLiteral("1.0"),
                 double cylinders = 1912);
QJsonObject volume(const QString &root, const QString &label, int diskNumber);

// Replaces the machine's disks and volumes (and clears its faults).
void setStorage(MachineFixture &machine, const QJsonArray &disks, const QJsonArray &volumes);

// "E:|KINGSTON|2|usb" with "|system" appended for the system drive.
QString describe(const DriveRecord &record);
QStringList describe(const QList<DriveRecord> &records);

struct SentEvent
{
    QByteArray window;
    QByteArray activity;
    QByteArray attribute;
};

// Takes the USB report's events for as long as it lives.
class ReportRecorder
{
public:
    ReportRecorder();
    ~ReportRecorder();
    QList<SentEvent> events() const;
    void clear();
};

// Collects the program's debug lines for as long as it lives.
class DebugLog
{
public:
    DebugLog();
    ~DebugLog();
    QStringList lines() const;
    void clear();
};

} // namespace drive_test
