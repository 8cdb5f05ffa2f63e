#pragma once

#include "widgets/run_command.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

class QTextStream;

// What one command of the console program tells: a line per step as it
// goes, and at the end either the outcome in words or, with --json, one
// JSON object with the result, the states before and after and the
// commands run with their exit codes.
class ConsoleReport
{
public:
    enum class Result { Reached, NotReached, Refused, NotFound };

    ConsoleReport(QTextStream &out, bool json);

    // A step, printed at once for people; kept out of the JSON object.
    void step(const QString &line);
    void setBefore(const QJsonObject &state) { m_before = state; }
    void setAfter(const QJsonObject &state) { m_after = state; }
    void addCommands(const runner::CommandRuns &runs);
    void set(const QString &key, const QJsonValue &value) { m_extra.insert(key, value); }

    // Prints the last line (or the JSON object) and returns `exitCode`.
    int finish(Result result, int exitCode, const QString &words);

    static QString resultName(Result result);

private:
    QTextStream &m_out;
    bool m_json;
    QJsonObject m_before;
    QJsonObject m_after;
    QJsonObject m_extra;
    runner::CommandRuns m_commands;
};
