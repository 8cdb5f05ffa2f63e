#include "tools/drive_items.h"

#include "drives/get_driver_info.h"

#include <QComboBox>
#include <QIcon>
#include <QVariant>

namespace drive_items {

QString itemText(const DriveRecord &record)
{
    return QStringLiteral("%1 (%2)").arg(record.volumeName, record.driveLetter);
}

DriveRecord find(const QString &text)
{
    const QList<DriveRecord> drives = CGetDriverInfo::GetInstance()->GetDriverList(false);
    for (const DriveRecord &record : drives) {
        if (itemText(record) == text)
            return record;
    }
    return DriveRecord();
}

DriveRecord findByLetter(const QList<DriveRecord> &drives, const QString &driveLetter)
{
    if (!isPlainDriveLetter(driveLetter))
        return DriveRecord();
    for (const DriveRecord &record : drives) {
        if (record.driveLetter.compare(driveLetter, Qt::CaseInsensitive) == 0)
            return record;
    }
    return DriveRecord();
}

bool offeredForWriteProtection(const DriveRecord &record)
{
    return !record.isLocalDisk;
}

bool offeredForFileFixing(const DriveRecord &record)
{
    return !record.isSystemDrive;
}

bool isFound(const DriveRecord &record)
{
    return !record.driveLetter.isEmpty();
}

bool isPlainDriveLetter(const QString &driveLetter)
{
    if (driveLetter.size() != 2 || driveLetter.at(1) != QLatin1Char(':'))
        return false;
    const QChar letter = driveLetter.at(0).toUpper();
    return letter >= QLatin1Char('A') && letter <= QLatin1Char('Z');
}

bool appendItems(QComboBox *comboBox, const std::function<bool(const DriveRecord &)> &offered)
{
    if (!comboBox)
        return false;
    bool any = false;
    const QList<DriveRecord> drives = CGetDriverInfo::GetInstance()->GetDriverList(false);
    for (const DriveRecord &record : drives) {
        if (!offered(record))
            continue;
        comboBox->addItem(QIcon(), itemText(record), QVariant());
        any = true;
    }
    return any;
}

} // namespace drive_items
