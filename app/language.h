#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The language of the program's texts: the first of the user's display
// languages the program has a translation for, else English. The
// statistics texts never change with it.
namespace language {

// The languages shipped besides English, by their translation file's
// suffix ("zh_CN", "de", ...), as built into the program.
QStringList shipped();

// The shipped language a display language ("de-AT", "zh-Hans-CN", "pt-PT")
// stands for: "en" for English, empty when there is none.
QString matchShipped(const QString &uiLanguage);

// The language to show: `override` (ORVANE_LANGUAGE) when it names a
// shipped language or English, else the first display language that
// does; "en" when none does.
QString choose(const QString &override, const QStringList &uiLanguages);

// Shows `lang` (a shipped language or "en") from now on: installs the
// program's translation and Qt's base translation on `app`, in place of
// those an earlier call installed.
void use(QCoreApplication *app, const QString &lang);

// Chooses by ORVANE_LANGUAGE and QLocale::system().uiLanguages(), installs
// the program's translation and Qt's own base translation for it on `app`,
// and returns what was chosen. Call once, after the application object
// exists and before any window is made.
QString install(QCoreApplication *app);

} // namespace language
