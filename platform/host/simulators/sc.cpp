// sc query|qc|config|start|stop NAME [start= TYPE]: the service control tool
// on the simulated machine's services (see kit/services.h).
#include "kit/invocation.h"
#include "kit/services.h"
#include "machine/machine.h"

#include <QHash>

namespace {

QString startTypeLine(const QString &start)
{
    static const QHash<QString, QString> names{{QStringLiteral("boot"), QStringLiteral("BOOT_START")},
                                               {QStringLiteral("system"), QStringLiteral("SYSTEM_START")},
                                               {QStringLiteral("auto"), QStringLiteral("AUTO_START")},
                                               {QStringLiteral("demand"), QStringLiteral("DEMAND_START")},
                                               {QStringLiteral("disabled"), QStringLiteral("DISABLED")}};
    return QStringLiteral("        START_TYPE         : %1   %2").arg(sim::startTypeNumber(start)).arg(names.value(start));
}

class ServiceControl
{
public:
    explicit ServiceControl(sim::Console &console)
        : m_console(console)
    {
    }

    int run(const QStringList &arguments)
    {
        if (arguments.size() < 2) {
            usage();
            return 1639;
        }
        const QString verb = arguments.at(0).toLower();
        const sim::Service service = sim::findService(arguments.at(1));
        const bool known = verb == QLatin1String("query") || verb == QLatin1String("qc") || verb == QLatin1String("config")
                        || verb == QLatin1String("start") || verb == QLatin1String("stop");
        if (!known) {
            usage();
            return 1639;
        }
        const bool changes = verb != QLatin1String("query") && verb != QLatin1String("qc");
        if (changes && !host::Machine::isAdministrator())
            return failure(QStringLiteral("OpenService"), 5, QStringLiteral("Access is denied."));
        if (!service.exists() || service.name.compare(arguments.at(1), Qt::CaseInsensitive) != 0) {
            const QString call = verb == QLatin1String("query") ? QStringLiteral("EnumQueryServicesStatus:OpenService")
                                                                 : QStringLiteral("OpenService");
            return failure(call, 1060, QStringLiteral("The specified service does not exist as an installed service."));
        }
        if (verb == QLatin1String("query")) {
            status(service, service.currentState(), Flags::Current);
            return 0;
        }
        if (verb == QLatin1String("qc"))
            return queryConfig(service);
        // A protected service opens for reading only.
        if (service.isProtected)
            return failure(QStringLiteral("OpenService"), 5, QStringLiteral("Access is denied."));
        if (verb == QLatin1String("config"))
            return config(service, arguments.mid(2));
        if (verb == QLatin1String("start"))
            return start(service);
        return stop(service);
    }

private:
    int failure(const QString &call, int code, const QString &text)
    {
        m_console.line(QStringLiteral("[SC] %1 FAILED %2:").arg(call).arg(code));
        m_console.line();
        m_console.line(text);
        m_console.line();
        return code;
    }

    // Which controls the status block shows as accepted: a service that is
    // stopping or starting accepts none, but the answer to the start or stop
    // itself still carries what the service accepted when it took it.
    enum class Flags { Current, AtControl };

    // The status block, with Windows' state numbers (1 stopped, 2 start
    // pending, 3 stop pending, 4 running).
    void status(const sim::Service &service, int state, Flags flags, bool withProcess = false)
    {
        static const char *const names[] = {"", "STOPPED", "START_PENDING", "STOP_PENDING", "RUNNING"};
        m_console.line();
        m_console.line(QStringLiteral("SERVICE_NAME: %1 ").arg(service.name));
        m_console.line(QStringLiteral("        TYPE               : 20  WIN32_SHARE_PROCESS  "));
        m_console.line(QStringLiteral("        STATE              : %1  %2 ").arg(state).arg(QLatin1String(names[state])));
        if (state == 4 || (state == 3 && flags == Flags::AtControl))
            m_console.line(QStringLiteral("                                (STOPPABLE, NOT_PAUSABLE, ACCEPTS_SHUTDOWN)"));
        else if (state == 2 || state == 3)
            m_console.line(QStringLiteral("                                (NOT_STOPPABLE, NOT_PAUSABLE, IGNORES_SHUTDOWN)"));
        m_console.line(QStringLiteral("        WIN32_EXIT_CODE    : 0  (0x0)"));
        m_console.line(QStringLiteral("        SERVICE_EXIT_CODE  : 0  (0x0)"));
        // A pending service counts its checkpoint up as it goes, here one a second.
        const qint64 checkpoint = flags == Flags::Current && (state == 2 || state == 3) ? service.pendingFor() / 1000 + 1 : 0;
        m_console.line(QStringLiteral("        CHECKPOINT         : 0x%1").arg(checkpoint, 0, 16));
        m_console.line(QStringLiteral("        WAIT_HINT          : %1").arg(state == 2 ? QStringLiteral("0x7d0") : state == 3 ? QStringLiteral("0x7530") : QStringLiteral("0x0")));
        if (withProcess) {
            m_console.line(QStringLiteral("        PID                : %1").arg(1000 + qHash(service.name) % 8000));
            m_console.line(QStringLiteral("        FLAGS              : "));
        }
    }

    int queryConfig(const sim::Service &service)
    {
        m_console.line(QStringLiteral("[SC] QueryServiceConfig SUCCESS"));
        m_console.line();
        m_console.line(QStringLiteral("SERVICE_NAME: %1").arg(service.name));
        m_console.line(QStringLiteral("        TYPE               : 20  WIN32_SHARE_PROCESS "));
        m_console.line(startTypeLine(service.start));
        m_console.line(QStringLiteral("        ERROR_CONTROL      : 1   NORMAL"));
        m_console.line(QStringLiteral("        BINARY_PATH_NAME   : C:\\Windows\\system32\\svchost.exe -k netsvcs -p"));
        m_console.line(QStringLiteral("        LOAD_ORDER_GROUP   : "));
        m_console.line(QStringLiteral("        TAG                : 0"));
        m_console.line(QStringLiteral("        DISPLAY_NAME       : %1").arg(service.displayName));
        m_console.line(QStringLiteral("        DEPENDENCIES       : rpcss"));
        m_console.line(QStringLiteral("        SERVICE_START_NAME : LocalSystem"));
        return 0;
    }

    int config(const sim::Service &service, const QStringList &options)
    {
        // "start= auto": the option name keeps its "=", the value follows.
        QString start;
        for (int i = 0; i + 1 < options.size(); i += 2) {
            if (options.at(i).compare(QLatin1String("start="), Qt::CaseInsensitive) == 0)
                start = options.at(i + 1).toLower();
        }
        if (start == QLatin1String("delayed-auto"))
            start = QStringLiteral("auto");
        static const QStringList valid{QStringLiteral("boot"), QStringLiteral("system"), QStringLiteral("auto"),
                                       QStringLiteral("demand"), QStringLiteral("disabled")};
        if (options.isEmpty() || options.size() % 2 != 0 || !valid.contains(start)) {
            usage();
            return 1639;
        }
        if (!sim::setServiceStart(service, start))
            return failure(QStringLiteral("ChangeServiceConfig"), 5, QStringLiteral("Access is denied."));
        m_console.line(QStringLiteral("[SC] ChangeServiceConfig SUCCESS"));
        return 0;
    }

    int start(const sim::Service &service)
    {
        if (service.isDisabled())
            return failure(QStringLiteral("StartService"), 1058,
                           QStringLiteral("The service cannot be started, either because it is disabled or because it has no enabled devices associated with it."));
        if (!service.isStopped())
            return failure(QStringLiteral("StartService"), 1056, QStringLiteral("An instance of the service is already running."));
        if (!sim::setServiceState(service, QStringLiteral("RUNNING")))
            return failure(QStringLiteral("StartService"), 5, QStringLiteral("Access is denied."));
        // StartService returns at once; the service is still starting.
        status(service, 2, Flags::AtControl, true);
        return 0;
    }

    int stop(const sim::Service &service)
    {
        const sim::Service::State state = service.currentState();
        if (state == sim::Service::Stopped)
            return failure(QStringLiteral("ControlService"), 1062, QStringLiteral("The service has not been started."));
        if (state != sim::Service::Running)
            return failure(QStringLiteral("ControlService"), 1061,
                           QStringLiteral("The service cannot accept control messages at this time."));
        if (!sim::setServiceState(service, QStringLiteral("STOPPED")))
            return failure(QStringLiteral("ControlService"), 5, QStringLiteral("Access is denied."));
        // ControlService returns at once with the service stopping.
        status(service, 3, Flags::AtControl);
        return 0;
    }

    void usage()
    {
        m_console.line(QStringLiteral("DESCRIPTION:"));
        m_console.line(QStringLiteral("        SC is a command line program used for communicating with the"));
        m_console.line(QStringLiteral("        Service Control Manager and services."));
        m_console.line(QStringLiteral("USAGE:"));
        m_console.line(QStringLiteral("        sc <server> [command] [service name] <option1> <option2>..."));
    }

    sim::Console &m_console;
};

} // namespace

int main(int argc, char **argv)
{
    sim::Invocation invocation(argc, argv);
    ServiceControl control(invocation.console());
    return invocation.finish(control.run(invocation.arguments()));
}
