// net start|stop SERVICE: starts or stops a service of the simulated machine
// (see kit/services.h), by name or display name, printing what net prints.
// "net start" alone lists the running services.
#include "kit/invocation.h"
#include "kit/services.h"
#include "machine/machine.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QThread>

namespace {

// How long net waits for a service that is starting or stopping, and how
// often it looks. Windows documents neither: both are guesses.
const qint64 kNetWaitMs = 20000;
const unsigned long kNetLookMs = 500;

class Net
{
public:
    explicit Net(sim::Console &console)
        : m_console(console)
    {
    }

    int run(const QStringList &arguments)
    {
        const QString verb = arguments.value(0).toLower();
        if (verb != QLatin1String("start") && verb != QLatin1String("stop")) {
            m_console.line(QStringLiteral("The syntax of this command is:"));
            m_console.line();
            m_console.line(QStringLiteral("NET"));
            m_console.line(QStringLiteral("    [ START | STOP ]"));
            m_console.line();
            return 1;
        }
        if (arguments.size() == 1 && verb == QLatin1String("start"))
            return listRunning();
        const QString name = arguments.mid(1).join(QLatin1Char(' '));
        if (!host::Machine::isAdministrator())
            return systemError(5, QStringLiteral("Access is denied."));
        const sim::Service service = sim::findService(name);
        if (!service.exists())
            return helpMessage(QStringLiteral("The service name is invalid."), 2185);
        return verb == QLatin1String("start") ? start(service) : stop(service);
    }

private:
    int systemError(int code, const QString &text)
    {
        m_console.line(QStringLiteral("System error %1 has occurred.").arg(code));
        m_console.line();
        m_console.line(text);
        m_console.line();
        return 2;
    }

    int helpMessage(const QString &text, int message)
    {
        m_console.line(text);
        m_console.line();
        m_console.line(QStringLiteral("More help is available by typing NET HELPMSG %1.").arg(message));
        m_console.line();
        return 2;
    }

    // net sends its control and then waits while the service is on its
    // way, a dot for every look, up to its own bound.
    bool waitWhilePending(const QString &name, sim::Service::State pending)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const sim::Service now = sim::findService(name);
            if (now.currentState() != pending) {
                m_console.line();
                return true;
            }
            if (waited.elapsed() >= kNetWaitMs) {
                m_console.line();
                return false;
            }
            QThread::msleep(kNetLookMs);
            m_console.write(QStringLiteral("."));
        }
    }

    int start(const sim::Service &service)
    {
        if (service.isProtected)
            return systemError(5, QStringLiteral("Access is denied."));
        const sim::Service::State state = service.currentState();
        if (state == sim::Service::Running || state == sim::Service::StartPending)
            return helpMessage(QStringLiteral("The requested service has already been started."), 2182);
        if (state != sim::Service::Stopped)
            return helpMessage(QStringLiteral("The service could not be controlled in its present state."), 2189);
        if (service.isDisabled())
            return systemError(1058, QStringLiteral("The service cannot be started, either because it is disabled or because it has no enabled devices associated with it."));
        if (!sim::setServiceState(service, QStringLiteral("RUNNING")))
            return systemError(5, QStringLiteral("Access is denied."));
        m_console.write(QStringLiteral("The %1 service is starting.").arg(service.displayName));
        if (!waitWhilePending(service.name, sim::Service::StartPending)) {
            m_console.line(QStringLiteral("The %1 service could not be started.").arg(service.displayName));
            m_console.line();
            m_console.line(QStringLiteral("The service did not report an error."));
            m_console.line();
            m_console.line(QStringLiteral("More help is available by typing NET HELPMSG 3534."));
            m_console.line();
            return 2;
        }
        m_console.line(QStringLiteral("The %1 service was started successfully.").arg(service.displayName));
        m_console.line();
        return 0;
    }

    int stop(const sim::Service &service)
    {
        if (service.isProtected)
            return systemError(5, QStringLiteral("Access is denied."));
        const sim::Service::State state = service.currentState();
        if (state == sim::Service::Stopped)
            return helpMessage(QStringLiteral("The %1 service is not started.").arg(service.displayName), 3521);
        if (state != sim::Service::Running)
            return helpMessage(QStringLiteral("The service could not be controlled in its present state."), 2189);
        if (!sim::setServiceState(service, QStringLiteral("STOPPED")))
            return systemError(5, QStringLiteral("Access is denied."));
        m_console.write(QStringLiteral("The %1 service is stopping.").arg(service.displayName));
        if (!waitWhilePending(service.name, sim::Service::StopPending)) {
            m_console.line(QStringLiteral("The %1 service could not be stopped.").arg(service.displayName));
            m_console.line();
            m_console.line(QStringLiteral("More help is available by typing NET HELPMSG 3521."));
            m_console.line();
            return 2;
        }
        m_console.line(QStringLiteral("The %1 service was stopped successfully.").arg(service.displayName));
        m_console.line();
        return 0;
    }

    int listRunning()
    {
        m_console.line(QStringLiteral("These Windows services are started:"));
        m_console.line();
        const QJsonObject services = host::Machine::profile().value(QStringLiteral("services")).toObject();
        for (auto it = services.begin(); it != services.end(); ++it) {
            const sim::Service service = sim::findService(it.key());
            if (service.isRunning())
                m_console.line(QStringLiteral("   %1").arg(service.displayName));
        }
        m_console.line();
        m_console.line(QStringLiteral("The command completed successfully."));
        m_console.line();
        return 0;
    }

    sim::Console &m_console;
};

} // namespace

int main(int argc, char **argv)
{
    sim::Invocation invocation(argc, argv);
    Net net(invocation.console());
    return invocation.finish(net.run(invocation.arguments()));
}
