#include "cli/console_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

ConsoleReport::ConsoleReport(QTextStream &out, bool json)
    : m_out(out)
    , m_json(json)
{
}

void ConsoleReport::step(const QString &line)
{
    if (m_json)
        return;
    m_out << line << '\n';
    m_out.flush();
}

void ConsoleReport::addCommands(const runner::CommandRuns &runs)
{
    for (const runner::CommandRun &run : runs) {
        m_commands.append(run);
        step(run.endedByItself ? QStringLiteral("Ran %1: exit code %2.").arg(run.commandLine).arg(run.exitCode)
                               : QStringLiteral("Ran %1: it did not end by itself.").arg(run.commandLine));
    }
}

QString ConsoleReport::resultName(Result result)
{
    switch (result) {
    case Result::Reached:
        return QStringLiteral("reached");
    case Result::NotReached:
        return QStringLiteral("not-reached");
    case Result::Refused:
        return QStringLiteral("refused");
    case Result::NotFound:
        return QStringLiteral("not-found");
    }
    return QString();
}

int ConsoleReport::finish(Result result, int exitCode, const QString &words)
{
    if (!m_json) {
        m_out << words << '\n';
        m_out.flush();
        return exitCode;
    }
    QJsonObject object = m_extra;
    object.insert(QStringLiteral("result"), resultName(result));
    object.insert(QStringLiteral("exitCode"), exitCode);
    object.insert(QStringLiteral("message"), words);
    object.insert(QStringLiteral("before"), m_before.isEmpty() ? QJsonValue() : QJsonValue(m_before));
    object.insert(QStringLiteral("after"), m_after.isEmpty() ? QJsonValue() : QJsonValue(m_after));
    QJsonArray commands;
    for (const runner::CommandRun &run : m_commands) {
        QJsonObject entry;
        entry.insert(QStringLiteral("command"), run.commandLine);
        // A command ended by the runner (or never started) has no exit code.
        entry.insert(QStringLiteral("exitCode"), run.endedByItself ? QJsonValue(run.exitCode) : QJsonValue());
        commands.append(entry);
    }
    object.insert(QStringLiteral("commands"), commands);
    m_out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
    m_out.flush();
    return exitCode;
}
