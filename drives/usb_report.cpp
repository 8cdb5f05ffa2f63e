#include "drives/usb_report.h"

#include "stats/statistics.h"

#include <QDebug>
#include <QStringList>

#include <atomic>

namespace {

std::atomic<UsbReportSender> reportSender{&ReportEvent};

} // namespace

QString UsbReportEntry(const UsbDiskFacts &disk)
{
    const double gigabytes = double(quint64(disk.size)) / 1073741824.0;
    const QString sizeText = QStringLiteral("%1 GB").arg(gigabytes, 0, 'f', 2);
    // One pass over the pattern: a "%1" inside the model text stays as it is.
    return QStringLiteral("\"USB%1\": [%2, %3]")
        .arg(QString::number(disk.diskNumber), QString::fromLocal8Bit(disk.model), sizeText);
}

QByteArray UsbReportAttribute(const QStringList &entries)
{
    QByteArray attribute("{\"USBinfo\": {");
    for (int i = 0; i < entries.size(); ++i) {
        attribute += entries.at(i).toLocal8Bit();
        if (i + 1 != entries.size())
            attribute += ',';
    }
    attribute += "}}";
    return attribute;
}

void ReportUsbInventory(const QList<UsbDiskFacts> &usbOrSdDisks)
{
    if (usbOrSdDisks.isEmpty())
        return;
    QStringList entries;
    for (const UsbDiskFacts &facts : usbOrSdDisks) {
        const QString entry = UsbReportEntry(facts);
        qDebug().noquote() << entry;
        entries.append(entry);
    }
    const QByteArray attribute = UsbReportAttribute(entries);
    reportSender.load()("WriteProtection", "Info_USBinfo", attribute.constData());
}

UsbReportSender SetUsbReportSender(UsbReportSender sender)
{
    return reportSender.exchange(sender ? sender : &ReportEvent);
}
