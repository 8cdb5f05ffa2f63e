#pragma once

#include "drives/drive_record.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The USB inventory report: one statistics event naming every attached
// USB/SD disk with its model text and size.

// "\"USB2\": [Kingston..., 14.65 GB]": model and size stand unquoted and
// unescaped; text inside the model is never taken for a place marker.
QString UsbReportEntry(const UsbDiskFacts &disk);

// {"USBinfo": {<entries joined by ",">}}, in the local 8-bit code page.
QByteArray UsbReportAttribute(const QStringList &entries);

// Writes each disk's entry to the debug log and sends one event (window
// "WriteProtection", activity "Info_USBinfo"). The facts come from the scan,
// which reads them while it has each disk open. An empty list sends nothing.
void ReportUsbInventory(const QList<UsbDiskFacts> &usbOrSdDisks);

// Where the event goes; ReportEvent unless replaced. Returns the previous
// sender; nullptr restores ReportEvent. Lets tests see what was sent.
using UsbReportSender = bool (*)(const char *window, const char *activity, const char *attribute);
UsbReportSender SetUsbReportSender(UsbReportSender sender);
