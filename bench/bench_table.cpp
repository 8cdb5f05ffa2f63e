// One table of the program's figures, each against its baseline measured in
// the same run, rounds interleaved, medians with min and max. Run through
// scripts/bench, which provides an X display with a notification area.
#include "allocation_meter.h"
#include "app/mendoras.h"
#include "drives/get_driver_info.h"
#include "platform/host/device_trace.h"
#include "widgets/run_command.h"

#define Q_TEST_QPIXMAPCACHE
#include <QPixmapCache>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include <X11/Xlib.h>
#include <poll.h>

namespace {

struct Samples
{
    std::vector<double> values;

    void add(double value) { values.push_back(value); }
    double median() const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
    }
    double min() const { return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end()); }
    double max() const { return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()); }
    QString text(const char *unit, int decimals = 1) const
    {
        if (values.size() == 1)
            return QStringLiteral("%1 %2").arg(values.front(), 0, 'f', decimals).arg(QLatin1String(unit));
        return QStringLiteral("%1 %4 (%2 to %3)")
            .arg(median(), 0, 'f', decimals)
            .arg(min(), 0, 'f', decimals)
            .arg(max(), 0, 'f', decimals)
            .arg(QLatin1String(unit));
    }
};

struct Row
{
    QString figure;
    QString measured;
    QString baseline;
    QString ratio;
    QString target;
    bool met = false;
    bool informational = false; // no target: shown to explain another row
};

QList<Row> rows;

void addRow(const Row &row)
{
    rows.append(row);
    std::fprintf(stderr, "bench: %s: %s\n", qPrintable(row.figure), qPrintable(row.measured));
}

QString binDir()
{
    return QCoreApplication::applicationDirPath();
}

int rounds()
{
    return qMax(3, qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 7);
}

// --- start-up -------------------------------------------------------------

// Milliseconds from starting `program` to the mapping of a top-level window
// titled `title`; the program is then killed.
double startUpMs(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                 const char *title)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    double mapped = -1;
    while (mapped < 0 && timer.elapsed() < 30000) {
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (!XPending(display))
            poll(&connection, 1, 5);
        while (mapped < 0 && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            char *name = nullptr;
            if (XFetchName(display, event.xmap.window, &name) && name) {
                if (qstrcmp(name, title) == 0)
                    mapped = double(timer.nsecsElapsed()) / 1e6;
                XFree(name);
            }
        }
    }
    process.kill();
    process.waitForFinished(10000);
    XCloseDisplay(display);
    return mapped;
}

void startUpRow(const QString &state)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state); // the demo machine, created by the first run
    environment.remove(QStringLiteral("ORVANE_MACHINE"));
    environment.remove(QStringLiteral("NIMBAL_EVENTS_FILE"));
    const QString program = binDir() + QStringLiteral("/OrvaneTandry");
    const QString minimal = binDir() + QStringLiteral("/bench_minimal_window");
    startUpMs(program, {}, environment, "Orvane Tandry Beta"); // warm-up, creates the demo machine
    startUpMs(minimal, {}, environment, "Minimal Window");
    const QStringList rasterOnly{QStringLiteral("--raster-only")};
    Samples ours, baseline, rasterBaseline;
    for (int round = 0; round < rounds(); ++round) {
        baseline.add(startUpMs(minimal, {}, environment, "Minimal Window"));
        ours.add(startUpMs(program, {}, environment, "Orvane Tandry Beta"));
        rasterBaseline.add(startUpMs(minimal, rasterOnly, environment, "Minimal Window"));
    }
    const double ratio = ours.median() / baseline.median();
    addRow({QStringLiteral("start-up to main window mapped (demo machine, three pages)"), ours.text("ms"),
            baseline.text("ms") + QStringLiteral(" minimal Qt 660 x 500 window"),
            QStringLiteral("%1x").arg(ratio, 0, 'f', 2), QStringLiteral("at most 1.3x"), ratio <= 1.3});
    // The program does not load Qt's OpenGL integration, which is most of a
    // bare window's start; against a bare window that skips it too, what
    // is left is the program's own work (splash, scan, three pages).
    const double ownRatio = ours.median() / rasterBaseline.median();
    Row own{QStringLiteral("the same start-up, against a window that also skips OpenGL"), ours.text("ms"),
            rasterBaseline.text("ms") + QStringLiteral(" minimal window, raster only"),
            QStringLiteral("%1x").arg(ownRatio, 0, 'f', 2), QStringLiteral("none (explains the row above)"), false};
    own.informational = true;
    addRow(own);
}

// --- the command runner ---------------------------------------------------

QString outputFile(const QString &folder, int lineBytes)
{
    const QString path = QStringLiteral("%1/lines-%2.txt").arg(folder).arg(lineBytes);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray line(lineBytes - 1, 'x');
    line += '\n';
    QByteArray block;
    while (block.size() < (1 << 20))
        block += line;
    block.truncate((1 << 20) / lineBytes * lineBytes);
    qint64 written = 0;
    const qint64 total = 64ll << 20;
    while (written + block.size() <= total)
        written += file.write(block);
    file.write(line.left(int(total - written - 1)) + '\n');
    return path;
}

double catCatMs(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cat \"$0\" | cat >/dev/null"), path});
    shell.waitForFinished(120000);
    return double(timer.nsecsElapsed()) / 1e6;
}

void captureRows(const QString &folder)
{
    for (const int lineBytes : {80, 8}) {
        const QString path = outputFile(folder, lineBytes);
        const QByteArray command = QByteArrayLiteral("/bin/cat ") + path.toLocal8Bit();
        const qint64 bytes = QFileInfo(path).size();
        Samples ours, baseline, peak;
        for (int round = 0; round < rounds(); ++round) {
            baseline.add(catCatMs(path));
            const long long before = allocation_meter::liveBytes();
            allocation_meter::resetPeak();
            QElapsedTimer timer;
            timer.start();
            // The output is four times the runner's bound, which is lifted
            // here: the row measures the capture, not where it stops.
            runner::CommandWaits waits;
            waits.outputLimitBytes = bytes;
            const QString text = runner::runCommandWithin(command.constData(), waits);
            ours.add(double(timer.nsecsElapsed()) / 1e6);
            peak.add(double(allocation_meter::peakBytes() - before) / double(bytes));
            if (text.size() != bytes) {
                std::fprintf(stderr, "bench: captured %d characters of %lld bytes\n", int(text.size()), bytes);
                std::exit(1);
            }
        }
        const double speed = baseline.median() / ours.median();
        addRow({QStringLiteral("RunCommand capture speed, 64 MiB of %1-byte lines").arg(lineBytes), ours.text("ms"),
                baseline.text("ms") + QStringLiteral(" cat \\| cat"), QStringLiteral("%1x").arg(speed, 0, 'f', 2),
                QStringLiteral("at least 0.5x"), speed >= 0.5});
        addRow({QStringLiteral("RunCommand peak allocation, 64 MiB of %1-byte lines").arg(lineBytes),
                peak.text("x output", 2), QStringLiteral("%1 MiB output").arg(double(bytes) / (1 << 20), 0, 'f', 0),
                QStringLiteral("%1x").arg(peak.max(), 0, 'f', 2), QStringLiteral("at most 2.2x allocated"),
                peak.max() <= 2.2});
    }
}

void promptRow(const QString &folder)
{
    const QString results = folder + QStringLiteral("/prompt-latency.txt");
    const QByteArray command =
        (binDir() + QStringLiteral("/bench_prompt_child 50 ") + results).toLocal8Bit();
    RunCommand(command.constData());
    QFile file(results);
    Samples latency;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                latency.add(line.toDouble() / 1e6);
        }
    }
    const bool complete = latency.values.size() == 50;
    addRow({QStringLiteral("prompt answered: prompt written to answer read (50 prompts)"), latency.text("ms", 3),
            QStringLiteral("none"), complete ? QStringLiteral("-") : QStringLiteral("%1 of 50 answered").arg(latency.values.size()),
            QStringLiteral("under 2 ms"), complete && latency.median() < 2.0});
}

// --- the drive scan ---------------------------------------------------------

void deviceOpensRow(const QString &folder)
{
    const QString machine = folder + QStringLiteral("/scan-machine");
    QDir().mkpath(machine);
    const int buses[8] = {11, 11, 17, 7, 7, 12, 7, 3};
    QJsonArray disks, volumes;
    for (int number = 0; number < 8; ++number) {
        disks.append(QJsonObject{{QStringLiteral("number"), number}, {QStringLiteral("bus"), buses[number]},
                                 {QStringLiteral("vendor"), QStringLiteral("Vendor")}, {QStringLiteral("product"), QStringLiteral("Disk")},
                                 {QStringLiteral("revision"), QStringLiteral("1.0")}, {QStringLiteral("cylinders"), 1000},
                                 {QStringLiteral("tracksPerCylinder"), 255}, {QStringLiteral("sectorsPerTrack"), 63},
                                 {QStringLiteral("bytesPerSector"), 512}, {QStringLiteral("readOnly"), false}});
    }
    for (int i = 0; i < 26; ++i) {
        const QString letter(QChar('A' + i));
        QDir(machine).mkpath(QStringLiteral("drives/") + letter);
        volumes.append(QJsonObject{{QStringLiteral("root"), letter + QStringLiteral(":\\")},
                                   {QStringLiteral("label"), QStringLiteral("Volume ") + letter}, {QStringLiteral("disk"), i % 8},
                                   {QStringLiteral("folder"), QStringLiteral("drives/") + letter}});
    }
    const QJsonObject profile{{QStringLiteral("administrator"), true},
                              {QStringLiteral("systemDirectory"), QStringLiteral("C:\\Windows\\system32")},
                              {QStringLiteral("disks"), disks}, {QStringLiteral("volumes"), volumes},
                              {QStringLiteral("services"), QJsonObject()}, {QStringLiteral("faults"), QJsonObject()}};
    QFile file(machine + QStringLiteral("/machine.json"));
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(profile).toJson());
    file.close();

    const QByteArray previous = qgetenv("ORVANE_MACHINE");
    qputenv("ORVANE_MACHINE", machine.toLocal8Bit());
    host::resetDeviceTrace();
    const int listed = CGetDriverInfo::GetInstance()->GetDriverList(true).size();
    const int opens = host::deviceTrace().totalOpens();
    host::stopDeviceTrace();
    qputenv("ORVANE_MACHINE", previous);
    addRow({QStringLiteral("device opens in one scan of 26 volumes on 8 disks (%1 listed)").arg(listed),
            QString::number(opens), QStringLiteral("34 volumes + distinct disks"),
            QStringLiteral("%1x").arg(opens / 34.0, 0, 'f', 2), QStringLiteral("equal"), opens == 34});
}

// --- the tray -----------------------------------------------------------------

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

void showCyclesRow(const QString &state)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        addRow({QStringLiteral("memory after 100 tray Show cycles"), QStringLiteral("not measured: no notification area"),
                QString(), QString(), QStringLiteral("under 1 MiB more"), false});
        return;
    }
    qputenv("XDG_STATE_HOME", state.toLocal8Bit());
    Mendoras window(nullptr);
    window.showAtStart(true);
    QAction *show = window.findChildren<QSystemTrayIcon *>().first()->contextMenu()->actions().at(0);
    long long heapAfterFirst = 0;
    long residentAfterFirst = 0;
    int cacheAfterFirst = 0;
    for (int cycle = 1; cycle <= 100; ++cycle) {
        show->trigger();
        QCoreApplication::processEvents();
        window.hide();
        QCoreApplication::processEvents();
        if (cycle == 1) {
            heapAfterFirst = allocation_meter::liveBytes();
            residentAfterFirst = residentKiB();
            cacheAfterFirst = QPixmapCache::totalUsed();
        }
    }
    const double heapKiB = double(allocation_meter::liveBytes() - heapAfterFirst) / 1024.0;
    const long residentMore = residentKiB() - residentAfterFirst;
    addRow({QStringLiteral("memory after 100 tray Show cycles"),
            QStringLiteral("heap %1 KiB more, resident %2 KiB more, pixmap cache %3 KiB more")
                .arg(heapKiB, 0, 'f', 1)
                .arg(residentMore)
                .arg(QPixmapCache::totalUsed() - cacheAfterFirst),
            QStringLiteral("after the first"), QStringLiteral("%1 KiB per Show").arg(heapKiB / 99.0, 0, 'f', 2),
            QStringLiteral("under 1 MiB more"), heapKiB < 1024.0 && residentMore < 1024});
}

struct CpuSample
{
    long long ticks = 0;
    long long switches = 0;
};

CpuSample cpuOf(qint64 pid)
{
    CpuSample sample;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 13)
                sample.ticks += fields.at(11).toLongLong() + fields.at(12).toLongLong(); // utime, stime
        }
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.contains("ctxt_switches:"))
                    sample.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
        }
    }
    return sample;
}

void hiddenCpuRow(const QString &state)
{
    const int seconds = qEnvironmentVariableIntValue("BENCH_IDLE_SECONDS") > 0 ? qEnvironmentVariableIntValue("BENCH_IDLE_SECONDS") : 30;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state);
    environment.remove(QStringLiteral("ORVANE_MACHINE"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(binDir() + QStringLiteral("/OrvaneTandry"), {QStringLiteral("autostart")});
    program.waitForStarted();
    QThread::sleep(3); // start-up and its scan
    const CpuSample before = cpuOf(program.processId());
    QThread::sleep(ulong(seconds));
    const CpuSample after = cpuOf(program.processId());
    program.kill();
    program.waitForFinished();
    const double cpu = double(after.ticks - before.ticks) / double(sysconf(_SC_CLK_TCK)) / seconds * 100.0;
    const long long wakeUps = after.switches - before.switches;
    addRow({QStringLiteral("CPU while hidden in the tray, %1 s").arg(seconds),
            QStringLiteral("%1 % of a core, %2 wake-ups").arg(cpu, 0, 'f', 2).arg(wakeUps), QStringLiteral("one core"),
            QStringLiteral("%1").arg(cpu / 100.0, 0, 'f', 4), QStringLiteral("no wake-up of ours"), wakeUps == 0});
}

void printTable()
{
    std::printf("| Figure | Measured: median (min to max) | Baseline in the same run | Ratio | Target | Met |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const Row &row : rows) {
        std::printf("| %s | %s | %s | %s | %s | %s |\n", qPrintable(row.figure), qPrintable(row.measured),
                    qPrintable(row.baseline), qPrintable(row.ratio), qPrintable(row.target),
                    row.informational ? "-" : row.met ? "yes" : "no");
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The scans' debug lines would bury the table.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString state = folder.path() + QStringLiteral("/state");
    QDir().mkpath(state);
    // Statistics of the measured runs go to a scratch file.
    qputenv("NIMBAL_EVENTS_FILE", (folder.path() + QStringLiteral("/events.jsonl")).toLocal8Bit());

    // BENCH_ONLY=capture (say) measures the rows whose name holds that word.
    const QString only = qEnvironmentVariable("BENCH_ONLY");
    const auto wanted = [&only](const char *name) { return only.isEmpty() || QLatin1String(name).contains(only); };
    if (wanted("startup"))
        startUpRow(state);
    if (wanted("capture"))
        captureRows(folder.path());
    if (wanted("prompt"))
        promptRow(folder.path());
    if (wanted("device-opens"))
        deviceOpensRow(folder.path());
    if (wanted("show-cycles"))
        showCyclesRow(state);
    if (wanted("hidden-cpu"))
        hiddenCpuRow(state);
    printTable();
    return 0;
}
