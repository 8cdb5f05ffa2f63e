#include "app/startup.h"
#include "widgets/resource_file.h"

#include "app/font_warm_up.h"
#include "app/language.h"
#include "app/mendoras.h"
#include "drives/splash_win.h"
#include "platform/admin.h"
#include "platform/fonts.h"
#include "platform/process.h"
#include "platform/single_instance.h"
#include "stats/statistics.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>

namespace startup {

const wchar_t kSingleInstanceName[] = L"Global\\ORVANE Mendoras 1.0";

QByteArray defaultStyleSheet()
{
    return QByteArrayLiteral("*{font-size:14px;font-family:\"Segoe UI\";}\r\n");
}

QString applicationStyleSheet()
{
    QString styleSheet = QString::fromLatin1(defaultStyleSheet());
    QByteArray extra = readResourceFile(QStringLiteral("./res/StyleSheet.css"));
    extra.replace("\r\n", "\n");
    return styleSheet + QString::fromUtf8(extra);
}

QFont interfaceFont()
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(14);
    return font;
}

void enableHighDpiScaling()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

bool isAutoStart(int argc, char **argv)
{
    return argc > 1 && argv && argv[1] && QString::fromLatin1(argv[1]) == QLatin1String("autostart");
}

} // namespace startup

void SetWorkDirToAppDir()
{
    const QString program = platform::programFilePath();
    // A path without a separator stays whole.
    const QString folder = platform::folderOf(program);
    const QString path = folder.isNull() ? program : folder;
    platform::setWorkingDirectory(path);
    QCoreApplication::addLibraryPath(path);
}

bool IsRunAsAdmin()
{
    return platform::isUserAdministrator();
}

static void showRefusal(const char *message)
{
    CMessageBox box(0, nullptr);
    box.setTexts(QString(), QCoreApplication::translate("StartupResult", message));
    box.exec();
}

int OrvaneMain(int &argc, char **argv)
{
    startup::enableHighDpiScaling();
    SetWorkDirToAppDir();
    // Everything is painted with the raster engine. Without this, Qt loads
    // the OpenGL libraries when the first window is created, in case a
    // widget should later draw with OpenGL; none of ours does.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    language::install(&app);
    platform::substituteSystemFonts();
    FontWarmUp fonts(startup::interfaceFont());

    ReportEvent("WriteProtection", "Info_Start", nullptr);

    app.setStyleSheet(startup::applicationStyleSheet());
    QApplication::setWindowIcon(QIcon(resourceFile(QStringLiteral("./res/icon.ico"))));

    const unsigned long lastError =
        platform::claimSingleInstance(QString::fromWCharArray(startup::kSingleInstanceName));
    if (lastError == platform::kErrorAlreadyExists || lastError == platform::kErrorAccessDenied) {
        showRefusal(QT_TRANSLATE_NOOP("StartupResult", "Orvane Tandry is running."));
        return startup::kExitAlreadyRunning;
    }

    if (!IsRunAsAdmin()) {
        showRefusal(QT_TRANSLATE_NOOP("StartupResult", "You must run with administrator privileges."));
        return startup::kExitNotAdministrator;
    }

    {
        CSplashWin splash(nullptr);
        splash.showAndWait();
    }
    fonts.wait();

    const bool autoStart = startup::isAutoStart(argc, argv);
    int result = 0;
    {
        Mendoras window(nullptr);
        window.showAtStart(autoStart);
        result = app.exec();
        FlushStatistics();
    }
    return result;
}
