#include "tools/virus_cleanup.h"

#include "platform/common_app_data.h"
#include "platform/drive_files.h"
#include "platform/drive_probe.h"
#include "platform/new_file.h"
#include "platform/shortcut_reader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace virus_cleanup {

namespace {

const QString kManifest = QStringLiteral("manifest.json");
// Scripts and programs are small; a larger file is left where it is.
constexpr qint64 kLargestMoved = 256 * 1024 * 1024;
constexpr qint64 kLargestAutorun = 64 * 1024;
constexpr qint64 kLargestManifest = 4 * 1024 * 1024;

const QStringList &interpreters()
{
    static const QStringList names{QStringLiteral("cmd.exe"),     QStringLiteral("wscript.exe"),
                                   QStringLiteral("cscript.exe"), QStringLiteral("mshta.exe"),
                                   QStringLiteral("rundll32.exe"), QStringLiteral("powershell.exe")};
    return names;
}

bool isScriptName(const QString &name)
{
    static const QStringList endings{QStringLiteral(".vbs"), QStringLiteral(".vbe"), QStringLiteral(".js"),
                                     QStringLiteral(".jse"), QStringLiteral(".wsf"), QStringLiteral(".wsh"),
                                     QStringLiteral(".bat"), QStringLiteral(".cmd"), QStringLiteral(".ps1"),
                                     QStringLiteral(".hta")};
    return std::any_of(endings.begin(), endings.end(),
                       [&](const QString &ending) { return name.endsWith(ending, Qt::CaseInsensitive); });
}

bool isProgramName(const QString &name)
{
    static const QStringList endings{QStringLiteral(".exe"), QStringLiteral(".com"), QStringLiteral(".scr"),
                                     QStringLiteral(".pif"), QStringLiteral(".dll"), QStringLiteral(".cpl")};
    return std::any_of(endings.begin(), endings.end(),
                       [&](const QString &ending) { return name.endsWith(ending, Qt::CaseInsensitive); });
}

QString lastComponent(const QString &windowsPath)
{
    const int cut = std::max(windowsPath.lastIndexOf(QLatin1Char('\\')), windowsPath.lastIndexOf(QLatin1Char('/')));
    return windowsPath.mid(cut + 1);
}

QString parentOf(const QString &windowsPath)
{
    return windowsPath.left(windowsPath.lastIndexOf(QLatin1Char('\\')));
}

QString rootFolder(const QString &driveLetter)
{
    QString root = platform::driveRootFolder(driveLetter);
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

// "E:\Photos\a.vbs" to this system's path of it; empty when the path is not
// on `driveLetter`, climbs out with "..", or the drive is unknown.
QString hostPathOf(const QString &windowsPath)
{
    const QString drive = windowsPath.left(2).toUpper();
    if (windowsPath.size() < 4 || drive.at(1) != QLatin1Char(':') || windowsPath.at(2) != QLatin1Char('\\'))
        return QString();
    const QStringList parts = windowsPath.mid(3).split(QLatin1Char('\\'));
    if (parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")) || parts.contains(QString()))
        return QString();
    const QString root = rootFolder(drive);
    return root.isEmpty() ? QString() : root + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

// A file of its own, not a link or junction. On Windows QFileInfo takes a
// shortcut for a link and answers for its target; the shortcut itself is a
// plain file.
bool isPlainEntry(const QFileInfo &info)
{
    return !info.isSymbolicLink() && !info.isJunction() && (info.isShortcut() || info.isFile());
}

bool isPlainFile(const QString &hostPath)
{
    return !hostPath.isEmpty() && isPlainEntry(QFileInfo(hostPath));
}

// Whether anything at all stands at the name, found by listing its folder:
// on Windows QFileInfo follows a shortcut (a shortcut to nothing "does not
// exist") and takes every name ending in .lnk for a link.
bool somethingStandsAt(const QString &hostPath)
{
    const QFileInfo info(hostPath);
    if (info.isSymbolicLink() || info.isJunction())
        return true;
    const QStringList names =
        QDir(info.absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return names.contains(info.fileName(), Qt::CaseInsensitive);
}

bool isOnDrive(const QString &windowsPath, const QString &driveLetter)
{
    return windowsPath.size() > 3 && windowsPath.startsWith(driveLetter + QLatin1Char('\\'), Qt::CaseInsensitive);
}

// A file named in a shortcut's arguments, as a path on the drive when it is
// one there; relative names are looked for as Windows would start them:
// from the working folder, the shortcut's folder and the drive's root.
QString fileOnDrive(const QString &name, const QString &driveLetter, const QStringList &bases)
{
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return isOnDrive(name, driveLetter) && isPlainFile(hostPathOf(name)) ? name : QString();
    if (name.startsWith(QLatin1String("\\\\")) || name.contains(QLatin1Char('%')) || name.contains(QLatin1Char(':')))
        return QString();
    if (name.startsWith(QLatin1Char('\\'))) {
        const QString path = driveLetter + name;
        return isPlainFile(hostPathOf(path)) ? path : QString();
    }
    for (const QString &base : bases) {
        const QString path = base + QLatin1Char('\\') + name;
        if (isOnDrive(path, driveLetter) && isPlainFile(hostPathOf(path)))
            return path;
    }
    return QString();
}

// The names in a command line: quoted pieces whole, the rest cut at blanks
// and at cmd's operators.
QStringList commandWords(const QString &commandLine)
{
    static const QRegularExpression word(QStringLiteral("\"([^\"]*)\"|([^\\s\"&|<>()]+)"));
    QStringList words;
    auto match = word.globalMatch(commandLine);
    while (match.hasNext()) {
        const auto found = match.next();
        words.append(found.captured(1).isEmpty() ? found.captured(2) : found.captured(1));
    }
    return words;
}

Kind kindOfFile(const QString &name)
{
    return isProgramName(name) ? Kind::Program : Kind::Script;
}

void addItem(Findings &findings, Kind kind, const QString &path, const QString &reason)
{
    const bool known = std::any_of(findings.items.begin(), findings.items.end(), [&](const Item &item) {
        return item.windowsPath.compare(path, Qt::CaseInsensitive) == 0;
    });
    if (!known)
        findings.items.append({kind, path, reason});
}

void judgeShortcut(Findings &findings, const QString &driveLetter, const QString &linkPath,
                   const platform::Shortcut &shortcut)
{
    const QString targetName = lastComponent(shortcut.target);
    const bool runsInterpreter = interpreters().contains(targetName, Qt::CaseInsensitive);
    const bool targetIsRunnable = isScriptName(targetName) || isProgramName(targetName);
    const bool runsFromDrive = targetIsRunnable && isOnDrive(shortcut.target, driveLetter);
    if (!runsInterpreter && !runsFromDrive)
        return;
    const QString reason = runsInterpreter ? QStringLiteral("shortcut runs %1").arg(targetName.toLower())
                                           : QStringLiteral("shortcut runs %1 from the drive").arg(targetName);
    addItem(findings, Kind::Shortcut, linkPath, reason);

    const QString linkName = lastComponent(linkPath);
    if (runsFromDrive && isPlainFile(hostPathOf(shortcut.target)))
        addItem(findings, kindOfFile(targetName), shortcut.target, QStringLiteral("run by the shortcut %1").arg(linkName));
    QStringList bases;
    if (isOnDrive(shortcut.workingDirectory, driveLetter))
        bases.append(shortcut.workingDirectory);
    bases.append(parentOf(linkPath));
    bases.append(driveLetter);
    for (const QString &word : commandWords(shortcut.arguments)) {
        const QString name = lastComponent(word);
        if (!isScriptName(name) && !isProgramName(name))
            continue;
        const QString path = fileOnDrive(word, driveLetter, bases);
        if (!path.isEmpty())
            addItem(findings, kindOfFile(name), path, QStringLiteral("run by the shortcut %1").arg(linkName));
    }
}

// autorun.inf's lines that start something: "open=", "shellexecute=" and
// "shell\<verb>\command=".
bool autorunStartsSomething(const QByteArray &content)
{
    static const QRegularExpression command(QStringLiteral("^shell\\\\[^\\\\]+\\\\command$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray &rawLine : content.split('\n')) {
        const QString line = QString::fromLatin1(rawLine).trimmed();
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || line.mid(equals + 1).trimmed().isEmpty())
            continue;
        const QString key = line.left(equals).trimmed();
        if (key.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0
            || key.compare(QLatin1String("shellexecute"), Qt::CaseInsensitive) == 0 || command.match(key).hasMatch())
            return true;
    }
    return false;
}

QString windowsPathIn(const QString &windowsFolder, const QString &name)
{
    return windowsFolder + QLatin1Char('\\') + name;
}

// The whole file; false when it cannot be read whole or is larger than `largest`.
bool readWhole(const QString &path, qint64 largest, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largest)
        return false;
    *bytes = file.readAll();
    return bytes->size() == file.size();
}

QByteArray readWhole(const QString &path, qint64 largest)
{
    QByteArray bytes;
    return readWhole(path, largest, &bytes) ? bytes : QByteArray();
}

QString hexSha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Shortcut:
        return QStringLiteral("shortcut");
    case Kind::Script:
        return QStringLiteral("script");
    case Kind::Program:
        return QStringLiteral("program");
    case Kind::Autorun:
        break;
    }
    return QStringLiteral("autorun");
}

// One folder of the quarantine's own, made when missing. One already there
// must be a real folder: anyone may create folders under the common
// application data folder, and a link or junction planted in its place
// would send the elevated program's writes elsewhere.
bool makeOwnFolder(const QString &path)
{
    const QFileInfo before(path);
    if (before.isSymbolicLink() || before.isJunction())
        return false;
    if (!before.exists() && !QDir().mkdir(path))
        return false;
    const QFileInfo after(path);
    return after.isDir() && !after.isSymbolicLink() && !after.isJunction();
}

// The set's folder, made afresh below the quarantine root and its parent
// (the program's own folder), each checked as it is made.
QString newSetFolder(const QString &root, const QDateTime &now)
{
    const QString ownFolder = QFileInfo(root).absolutePath();
    // The common application data folder itself is the system's.
    if (!QDir().mkpath(QFileInfo(ownFolder).absolutePath()) || !makeOwnFolder(ownFolder) || !makeOwnFolder(root))
        return QString();
    const QString base = root + QLatin1Char('/') + now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString folder = base;
    for (int n = 2; QFileInfo::exists(folder) || QFileInfo(folder).isSymLink(); ++n)
        folder = base + QStringLiteral("-%1").arg(n);
    return QDir().mkdir(folder) ? folder : QString();
}

} // namespace

Findings scanDrive(const QString &driveLetter)
{
    Findings findings;
    const QString root = rootFolder(driveLetter);
    if (root.isEmpty())
        return findings;
    const QDir::Filters filter = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

    QStringList windowsFolders{driveLetter};
    QStringList hostFolders{root};
    const QFileInfoList top = QDir(root).entryInfoList(filter, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : top) {
        if (!entry.isDir() || entry.isSymbolicLink() || entry.isJunction() || entry.isShortcut())
            continue;
        windowsFolders.append(windowsPathIn(driveLetter, entry.fileName()));
        hostFolders.append(entry.absoluteFilePath());
        if (findings.blankFolder.isEmpty() && entry.fileName().trimmed().isEmpty())
            findings.blankFolder = windowsPathIn(driveLetter, entry.fileName());
    }

    for (int i = 0; i < hostFolders.size(); ++i) {
        const QFileInfoList entries = QDir(hostFolders.at(i)).entryInfoList(filter | QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &entry : entries) {
            if (!isPlainEntry(entry) || !entry.fileName().endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
                continue;
            const QString linkPath = windowsPathIn(windowsFolders.at(i), entry.fileName());
            const platform::Shortcut shortcut = platform::readShortcut(entry.absoluteFilePath());
            if (!shortcut.readable) {
                findings.unreadableShortcuts.append(linkPath);
                continue;
            }
            judgeShortcut(findings, driveLetter, linkPath, shortcut);
        }
    }

    for (const QFileInfo &entry : top) {
        if (entry.fileName().compare(QLatin1String("autorun.inf"), Qt::CaseInsensitive) != 0 || !isPlainEntry(entry))
            continue;
        if (autorunStartsSomething(readWhole(entry.absoluteFilePath(), kLargestAutorun)))
            addItem(findings, Kind::Autorun, windowsPathIn(driveLetter, entry.fileName()),
                    QStringLiteral("autorun.inf starts a program"));
    }
    return findings;
}

QString quarantineRoot()
{
    const QString common = platform::commonAppDataFolder();
    return common.isEmpty() ? QString() : common + QStringLiteral("/Orvane Tandry/Quarantine");
}

QString sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

Result cleanDrive(const QString &driveLetter, const QString &quarantineRoot, const QDateTime &now)
{
    Result result;
    const Findings findings = scanDrive(driveLetter);
    result.unreadableShortcuts = findings.unreadableShortcuts;
    result.blankFolder = findings.blankFolder;
    if (findings.items.isEmpty())
        return result;
    auto notMovedAll = [&](Status status) {
        result.status = status;
        for (const Item &item : findings.items)
            result.notMoved.append(item.windowsPath);
        return result;
    };
    if (!platform::canWriteDriveRoot(driveLetter, QByteArrayLiteral("Orvane Tandry")))
        return notMovedAll(Status::DriveReadOnly);
    const QString setFolder = quarantineRoot.isEmpty() ? QString() : newSetFolder(quarantineRoot, now);
    if (setFolder.isEmpty())
        return notMovedAll(Status::NotAllMoved);

    QJsonArray manifestItems;
    int number = 0;
    for (const Item &item : findings.items) {
        const QString original = hostPathOf(item.windowsPath);
        QByteArray bytes;
        const bool read = isPlainFile(original) && readWhole(original, kLargestMoved, &bytes);
        const QString stored = QStringLiteral("%1-%2").arg(++number).arg(lastComponent(item.windowsPath));
        const QString storedPath = setFolder + QLatin1Char('/') + stored;
        const QString hash = hexSha256(bytes);
        // Copy, check the copy, and only then remove the original.
        bool moved = read && platform::writeNewFile(storedPath, bytes) == platform::NewFile::Written
                  && sha256Of(storedPath) == hash;
        // Windows keeps a read-only file (the reset may not have run).
        if (moved && !QFile::remove(original)
            && !(QFile::setPermissions(original, QFile::permissions(original) | QFileDevice::WriteOwner)
                 && QFile::remove(original))) {
            moved = false;
            QFile::remove(storedPath);
        }
        if (!moved) {
            result.notMoved.append(item.windowsPath);
            continue;
        }
        manifestItems.append(QJsonObject{
            {QStringLiteral("originalPath"), item.windowsPath},
            {QStringLiteral("storedAs"), stored},
            {QStringLiteral("size"), double(bytes.size())},
            {QStringLiteral("sha256"), hash},
            {QStringLiteral("kind"), kindName(item.kind)},
            {QStringLiteral("reason"), item.reason},
            {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        });
        switch (item.kind) {
        case Kind::Shortcut:
            ++result.shortcuts;
            break;
        case Kind::Script:
            ++result.scripts;
            break;
        case Kind::Program:
            ++result.programs;
            break;
        case Kind::Autorun:
            ++result.autoruns;
            break;
        }
    }
    result.status = result.notMoved.isEmpty() ? Status::Moved : Status::NotAllMoved;
    if (manifestItems.isEmpty()) {
        QDir(setFolder).removeRecursively();
        return result;
    }
    const QJsonObject manifest{{QStringLiteral("drive"), driveLetter},
                               {QStringLiteral("time"), now.toUTC().toString(Qt::ISODateWithMs)},
                               {QStringLiteral("items"), manifestItems}};
    if (platform::writeNewFile(setFolder + QLatin1Char('/') + kManifest, QJsonDocument(manifest).toJson())
        != platform::NewFile::Written)
        qWarning().noquote() << "could not write the quarantine manifest in" << setFolder;
    result.setFolder = setFolder;
    return result;
}

namespace {

QJsonObject readManifest(const QString &setFolder)
{
    const QString path = setFolder + QLatin1Char('/') + kManifest;
    if (!isPlainFile(path))
        return QJsonObject();
    return QJsonDocument::fromJson(readWhole(path, kLargestManifest)).object();
}

} // namespace

QList<QuarantineSet> listSets(const QString &quarantineRoot)
{
    QList<QuarantineSet> sets;
    if (quarantineRoot.isEmpty())
        return sets;
    const QFileInfoList folders =
        QDir(quarantineRoot).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QFileInfo &folder : folders) {
        if (folder.isSymLink())
            continue;
        const QJsonObject manifest = readManifest(folder.absoluteFilePath());
        const QJsonArray items = manifest.value(QStringLiteral("items")).toArray();
        if (items.isEmpty())
            continue;
        QuarantineSet set;
        set.folder = folder.absoluteFilePath();
        set.drive = manifest.value(QStringLiteral("drive")).toString();
        set.time = QDateTime::fromString(manifest.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
        for (const QJsonValue &item : items)
            set.originalPaths.append(item.toObject().value(QStringLiteral("originalPath")).toString());
        sets.append(set);
    }
    return sets;
}

RestoreResult restoreSet(const QString &setFolder)
{
    RestoreResult result;
    const QJsonArray items = readManifest(setFolder).value(QStringLiteral("items")).toArray();
    if (items.isEmpty())
        return result;

    struct Planned
    {
        QString original;
        QString hostPath;
        QString storedPath;
        QByteArray bytes;
    };
    QList<Planned> plan;
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        Planned step;
        step.original = item.value(QStringLiteral("originalPath")).toString();
        step.hostPath = hostPathOf(step.original);
        const QString stored = item.value(QStringLiteral("storedAs")).toString();
        if (stored.isEmpty() || stored.contains(QLatin1Char('/')) || stored.contains(QLatin1Char('\\'))
            || stored.startsWith(QLatin1Char('.')))
            return result;
        step.storedPath = setFolder + QLatin1Char('/') + stored;
        if (!isPlainFile(step.storedPath))
            return result;
        step.bytes = readWhole(step.storedPath, kLargestMoved);
        if (hexSha256(step.bytes) != item.value(QStringLiteral("sha256")).toString())
            return result;
        if (step.hostPath.isEmpty()) {
            result.status = RestoreStatus::NotWritten;
            return result;
        }
        if (somethingStandsAt(step.hostPath))
            result.occupied.append(step.original);
        plan.append(step);
    }
    if (!result.occupied.isEmpty()) {
        result.status = RestoreStatus::Occupied;
        return result;
    }
    const QString drive = plan.first().original.left(2);
    if (!platform::canWriteDriveRoot(drive, QByteArrayLiteral("Orvane Tandry"))) {
        result.status = RestoreStatus::NotWritten;
        return result;
    }
    for (const Planned &step : plan) {
        const QString parent = QFileInfo(step.hostPath).absolutePath();
        const QFileInfo parentInfo(parent);
        // Checked again just before: writeNewFile would take the name.
        if (somethingStandsAt(step.hostPath)) {
            result.occupied.append(step.original);
            result.status = RestoreStatus::Occupied;
            return result;
        }
        if (parentInfo.isSymLink() || (!parentInfo.isDir() && !QDir().mkpath(parent))
            || platform::writeNewFile(step.hostPath, step.bytes) != platform::NewFile::Written) {
            result.status = RestoreStatus::NotWritten;
            return result;
        }
        result.restored.append(step.original);
    }
    for (const Planned &step : plan)
        QFile::remove(step.storedPath);
    QFile::remove(setFolder + QLatin1Char('/') + kManifest);
    QDir().rmdir(setFolder);
    result.status = RestoreStatus::Restored;
    return result;
}

} // namespace virus_cleanup
