// shutdown.exe /r [/t N] [/f]: restarts the simulated machine at once, which
// is when the registry's service start types take effect (see
// kit/services.h). The other modes of the real tool are not simulated.
#include "kit/invocation.h"
#include "kit/services.h"

namespace {

class Shutdown
{
public:
    explicit Shutdown(sim::Console &console)
        : m_console(console)
    {
    }

    int run(const QStringList &arguments)
    {
        bool restart = false;
        for (int i = 0; i < arguments.size(); ++i) {
            const QString option = arguments.at(i).toLower().replace(QLatin1Char('-'), QLatin1Char('/'));
            if (option == QLatin1String("/r")) {
                restart = true;
            } else if (option == QLatin1String("/f")) {
                // Applications are closed without asking; there are none.
            } else if (option == QLatin1String("/t") && i + 1 < arguments.size() && isDelay(arguments.at(i + 1))) {
                ++i; // any delay restarts at once here
            } else {
                return usage();
            }
        }
        if (!restart)
            return usage();
        if (!sim::restart()) {
            m_console.line(QStringLiteral("Access is denied.(5)"));
            return 5;
        }
        return 0;
    }

private:
    static bool isDelay(const QString &text)
    {
        bool ok = false;
        const qint64 seconds = text.toLongLong(&ok);
        return ok && seconds >= 0 && seconds <= 315360000;
    }

    int usage()
    {
        m_console.line(QStringLiteral("Usage: shutdown [/i | /l | /s | /sg | /r | /g | /a | /p | /h | /e | /o] [/hybrid] [/soft] [/fw] [/f]"));
        m_console.line(QStringLiteral("    [/m \\\\computer][/t xxx][/d [p|u:]xx:yy [/c \"comment\"]]"));
        m_console.line();
        return 87;
    }

    sim::Console &m_console;
};

} // namespace

int main(int argc, char **argv)
{
    sim::Invocation invocation(argc, argv);
    Shutdown shutdown(invocation.console());
    return invocation.finish(shutdown.run(invocation.arguments()));
}
