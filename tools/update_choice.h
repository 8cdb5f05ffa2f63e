#pragma once

#include <QDateTime>
#include <QString>

// What the user asked of automatic updates, kept under the program's own key
// HKLM\SOFTWARE\Orvane Tandry, so a check at any later start can compare
// the machine with it:
//   UpdatesChoice            REG_SZ "off" or "on", after every completed switch
//   UpdatesChoiceTime        REG_SZ, the switch's time, UTC, ISO 8601
//   KeepUpdatesOff           REG_DWORD 1 while "Keep automatic updates off" is checked
//   UpdatesReversalNoticed   REG_SZ, UTC time the current reversal was first
//                            noticed; gone once updates are off again or the
//                            user switches, so each reversal is told once
namespace update_choice {

enum class Choice { None, Off, On };

struct Remembered
{
    Choice choice = Choice::None;
    QString time;           // as stored
    bool keepOff = false;
    bool reversalNoticed = false;
};

QString keyPath();

Remembered read();
// The choice of a switch that ran; clears a noticed reversal.
bool remember(Choice choice, const QDateTime &at = QDateTime::currentDateTimeUtc());
bool setKeepOff(bool keepOff);
bool setReversalNoticed(bool noticed, const QDateTime &at = QDateTime::currentDateTimeUtc());

} // namespace update_choice
