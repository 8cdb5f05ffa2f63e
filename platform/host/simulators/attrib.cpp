// attrib.exe [+R|-R] [+A|-A] [+S|-S] [+H|-H] [+I|-I] PATH [/S [/D]]: shows or
// changes the simulated attributes kept in the machine folder's
// attributes.json (see kit/file_attributes.h). Silent when every change
// succeeds; on a read-only disk every match gets "Access denied - PATH",
// and so does "System Volume Information" on an NTFS volume, whose contents
// it cannot even list (see kit/ntfs_volume.h).
#include "kit/file_attributes.h"
#include "kit/invocation.h"
#include "kit/ntfs_volume.h"
#include "kit/simulated_disks.h"
#include "machine/machine.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

enum ExitCode { kOk = 0, kFailed = 1 };

struct Request
{
    QString path;
    QString set;   // letters to set
    QString clear; // letters to clear
    bool subfolders = false;
    bool folders = false;
    bool valid = true;
};

Request parse(const QStringList &arguments)
{
    Request request;
    for (const QString &argument : arguments) {
        const QString word = argument.toUpper();
        if (word.size() == 2 && (word.at(0) == QLatin1Char('+') || word.at(0) == QLatin1Char('-'))
            && QStringLiteral("RHSAI").contains(word.at(1))) {
            (word.at(0) == QLatin1Char('+') ? request.set : request.clear).append(word.at(1));
        } else if (word == QLatin1String("/S")) {
            request.subfolders = true;
        } else if (word == QLatin1String("/D")) {
            request.folders = true;
        } else if (word == QLatin1String("/L")) {
            // links are plain files here
        } else if (request.path.isEmpty() && !word.startsWith(QLatin1Char('/'))) {
            request.path = argument;
        } else {
            request.valid = false;
        }
    }
    return request;
}

// The host folder of a Windows folder path below `root`, matching each name
// without regard to case; empty when it does not exist.
QString resolveFolder(const QString &root, const QStringList &names)
{
    QString folder = root;
    for (const QString &name : names) {
        const QStringList children = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        const auto match = std::find_if(children.begin(), children.end(), [&](const QString &child) {
            return child.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (match == children.end())
            return {};
        folder += QLatin1Char('/') + *match;
    }
    return folder;
}

QString listingLine(const QString &letters, const QString &windowsPath)
{
    QString columns(21, QLatin1Char(' '));
    const struct { QChar letter; int column; } layout[] = {
        {QLatin1Char('A'), 0}, {QLatin1Char('S'), 3}, {QLatin1Char('H'), 4}, {QLatin1Char('R'), 5}, {QLatin1Char('I'), 8}};
    for (const auto &slot : layout) {
        if (letters.contains(slot.letter))
            columns[slot.column] = slot.letter;
    }
    return columns + windowsPath;
}

int runAttrib(sim::Invocation &invocation)
{
    sim::Console &console = invocation.console();
    const Request request = parse(invocation.arguments());
    if (!request.valid) {
        console.line(QStringLiteral("Parameter format not correct - "));
        return kFailed;
    }
    // Without a path attrib works on everything in the current folder.
    QString path = request.path;
    if (path.isEmpty()) {
        path = sim::currentWindowsPath(host::Machine::profile(), QDir::currentPath());
        path += path.endsWith(QLatin1Char('\\')) ? QStringLiteral("*.*") : QStringLiteral("\\*.*");
    }
    const QString drive = host::Machine::driveOf(path);
    const QString root = host::Machine::driveFolder(drive);
    if (drive.isEmpty() || root.isEmpty()) {
        console.line(QStringLiteral("Path not found - %1").arg(path));
        return kFailed;
    }

    sim::ntfs::ensureSystemEntries(drive);
    const QJsonObject profile = host::Machine::profile();

    QStringList names = path.mid(2).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString pattern = names.isEmpty() ? QStringLiteral("*") : names.takeLast();
    const bool wildcard = pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'));
    if (pattern == QLatin1String("*.*"))
        pattern = QStringLiteral("*");
    const QString folder = resolveFolder(root, names);
    if (folder.isEmpty()) {
        console.line(QStringLiteral("Path not found - %1").arg(path));
        return kFailed;
    }
    // A folder that may not be listed yields no entries, only the refusal.
    const QString folderPath = drive + QLatin1Char('\\') + names.join(QLatin1Char('\\'));
    if (!names.isEmpty() && sim::ntfs::isAccessDenied(profile, folderPath)) {
        console.line(QStringLiteral("Access denied - %1").arg(path));
        return kFailed;
    }

    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    QList<sim::DriveEntry> matches;
    for (const sim::DriveEntry &entry : sim::driveEntries(drive, folder, request.subfolders)) {
        if (!match.match(QFileInfo(entry.hostPath).fileName()).hasMatch())
            continue;
        // What lies inside a folder that refuses access is never seen.
        const QString parent = entry.windowsPath.left(entry.windowsPath.lastIndexOf(QLatin1Char('\\')));
        if (sim::ntfs::isAccessDenied(profile, parent))
            continue;
        // A named folder counts by itself; found by a wildcard or a search
        // it needs /D.
        if (entry.isFolder && (wildcard || request.subfolders) && !request.folders)
            continue;
        matches.append(entry);
    }
    if (matches.isEmpty()) {
        console.line(QStringLiteral("File not found - %1").arg(path));
        return kFailed;
    }

    if (request.set.isEmpty() && request.clear.isEmpty()) {
        const QJsonObject store = host::Machine::readDocument(sim::attributes::kDocument);
        for (const sim::DriveEntry &entry : matches)
            console.line(listingLine(sim::attributes::of(store, entry.windowsPath, entry.isFolder), entry.windowsPath));
        return kOk;
    }

    const bool readOnlyDisk = host::Machine::isDriveReadOnly(drive);
    const QString changed = request.set + request.clear;
    QStringList problems;
    const bool written = host::Machine::updateDocument(sim::attributes::kDocument, [&](QJsonObject &store) {
        for (const sim::DriveEntry &entry : matches) {
            const QString current = sim::attributes::of(store, entry.windowsPath, entry.isFolder);
            if (readOnlyDisk || sim::ntfs::isAccessDenied(profile, entry.windowsPath)) {
                problems.append(QStringLiteral("Access denied - %1").arg(entry.windowsPath));
            } else if (current.contains(QLatin1Char('S')) && !changed.contains(QLatin1Char('S'))) {
                problems.append(QStringLiteral("Not resetting system file - %1").arg(entry.windowsPath));
            } else if (current.contains(QLatin1Char('H')) && !changed.contains(QLatin1Char('H'))) {
                problems.append(QStringLiteral("Not resetting hidden file - %1").arg(entry.windowsPath));
            } else {
                QString letters = current + request.set;
                for (const QChar letter : request.clear)
                    letters.remove(letter);
                sim::attributes::set(store, entry.windowsPath, letters);
            }
        }
    });
    // Nothing was stored: no entry changed.
    if (!written) {
        problems.clear();
        for (const sim::DriveEntry &entry : matches)
            problems.append(QStringLiteral("Access denied - %1").arg(entry.windowsPath));
    }
    for (const QString &problem : problems)
        console.line(problem);
    return problems.isEmpty() ? kOk : kFailed;
}

} // namespace

int main(int argc, char **argv)
{
    sim::Invocation invocation(argc, argv);
    return invocation.finish(runAttrib(invocation));
}
