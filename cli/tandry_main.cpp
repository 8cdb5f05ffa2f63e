#include "cli/tandry_commands.h"

#include "platform/process.h"
#include "stats/statistics.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTextStream>

#include <cstdio>

// No window and no tray: a core application, so no platform plug-in is
// loaded and the program runs in a remote shell or a scheduled task.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The scan's trace lines are for the window's log; a script reads only
    // the steps, the outcome and the warnings.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    // The jobs write their disk script beside the program, as the window's do.
    const QString folder = platform::folderOf(platform::programFilePath());
    if (!folder.isNull())
        platform::setWorkingDirectory(folder);

    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const int code = tandry::run(arguments, out, err);
    FlushStatistics();
    return code;
}
