#include "kit/invocation.h"
#include "kit/services.h"

#include "machine/machine.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace sim {

Invocation::Invocation(int argc, char **argv)
    : m_started(QDateTime::currentDateTimeUtc())
{
    m_program = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
    for (int i = 1; i < argc; ++i)
        m_arguments.append(QString::fromLocal8Bit(argv[i]));
    // Whatever runs next finds the update repair service's work done.
    repairUpdateService();
}

QString Invocation::commandLine() const
{
    QStringList words{m_program};
    for (const QString &argument : m_arguments)
        words.append(argument.contains(QLatin1Char(' ')) ? QLatin1Char('"') + argument + QLatin1Char('"') : argument);
    return words.join(QLatin1Char(' '));
}

int Invocation::finish(int exitCode)
{
    const QJsonObject record{
        {QStringLiteral("time"), m_started.toString(Qt::ISODateWithMs)},
        {QStringLiteral("commandLine"), commandLine()},
        {QStringLiteral("workingDirectory"), QDir::currentPath()},
        {QStringLiteral("stdin"), QString::fromUtf8(m_console.input())},
        {QStringLiteral("exitCode"), exitCode},
    };
    host::Machine::appendLine(QStringLiteral("command-log.jsonl"), QJsonDocument(record).toJson(QJsonDocument::Compact));
    return exitCode;
}

} // namespace sim
