#include "drive_test_support.h"

#include "drives/usb_report.h"

#include <QMutex>

namespace drive_test {

namespace {

QMutex recordMutex;
QList<SentEvent> sentEvents;
QStringList debugLines;
QtMessageHandler previousHandler = nullptr;
UsbReportSender previousSender = nullptr;

bool recordEvent(const char *window, const char *activity, const char *attribute)
{
    QMutexLocker lock(&recordMutex);
    sentEvents.append({QByteArray(window), QByteArray(activity), QByteArray(attribute)});
    return true;
}

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg && qstrcmp(context.category, "default") == 0) {
        QMutexLocker lock(&recordMutex);
        debugLines.append(message);
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

QJsonObject disk(int number, int bus, const QString &vendor, const QString &product, const QString &revision,
                 double cylinders)
{
    return QJsonObject{{QStringLiteral("number"), number},
                       {QStringLiteral("bus"), bus},
                       {QStringLiteral("vendor"), vendor},
                       {QStringLiteral("product"), product},
                       {QStringLiteral("revision"), revision},
                       {QStringLiteral("cylinders"), cylinders},
                       {QStringLiteral("tracksPerCylinder"), 255},
                       {QStringLiteral("sectorsPerTrack"), 63},
                       {QStringLiteral("bytesPerSector"), 512},
                       {QStringLiteral("readOnly"), false}};
}

QJsonObject volume(const QString &root, const QString &label, int diskNumber)
{
    return QJsonObject{{QStringLiteral("root"), root},
                       {QStringLiteral("label"), label},
                       {QStringLiteral("disk"), diskNumber},
                       {QStringLiteral("folder"), QStringLiteral("drives/") + root.left(1)}};
}

void setStorage(MachineFixture &machine, const QJsonArray &disks, const QJsonArray &volumes)
{
    QJsonObject profile = machine.profile();
    profile.insert(QStringLiteral("disks"), disks);
    profile.insert(QStringLiteral("volumes"), volumes);
    profile.remove(QStringLiteral("faults"));
    machine.setProfile(profile);
}

QString describe(const DriveRecord &record)
{
    QString text = QStringLiteral("%1|%2|%3|%4")
                       .arg(record.driveLetter, record.volumeName, QString::number(record.diskNumber),
                            record.isLocalDisk ? QStringLiteral("local") : QStringLiteral("usb"));
    if (!record.spareText.isEmpty())
        text += QStringLiteral("|spare:") + record.spareText;
    if (record.isSystemDrive)
        text += QStringLiteral("|system");
    return text;
}

QStringList describe(const QList<DriveRecord> &records)
{
    QStringList texts;
    for (const DriveRecord &record : records)
        texts.append(describe(record));
    return texts;
}

ReportRecorder::ReportRecorder()
{
    clear();
    previousSender = SetUsbReportSender(&recordEvent);
}

ReportRecorder::~ReportRecorder()
{
    SetUsbReportSender(previousSender);
}

QList<SentEvent> ReportRecorder::events() const
{
    QMutexLocker lock(&recordMutex);
    return sentEvents;
}

void ReportRecorder::clear()
{
    QMutexLocker lock(&recordMutex);
    sentEvents.clear();
}

DebugLog::DebugLog()
{
    clear();
    previousHandler = qInstallMessageHandler(&recordMessage);
}

DebugLog::~DebugLog()
{
    qInstallMessageHandler(previousHandler);
}

QStringList DebugLog::lines() const
{
    QMutexLocker lock(&recordMutex);
    return debugLines;
}

void DebugLog::clear()
{
    QMutexLocker lock(&recordMutex);
    debugLines.clear();
}

} // namespace drive_test
