#include "app/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>

static void initTranslationResources()
{
    // The translations are compiled into this static library; a resource
    // file of a static library must be registered by hand.
    Q_INIT_RESOURCE(translations);
}

namespace language {

QStringList shipped()
{
    // Whatever translations the build put in: orvane_<language>.qm.
    initTranslationResources();
    QStringList languages;
    const QStringList files = QDir(QStringLiteral(":/translations")).entryList({QStringLiteral("orvane_*.qm")});
    for (const QString &file : files) {
        const QString lang = file.mid(7, file.size() - 10);
        if (lang != QLatin1String("en"))
            languages.append(lang);
    }
    return languages;
}

QString matchShipped(const QString &uiLanguage)
{
    const QStringList parts = uiLanguage.trimmed().split(QRegularExpression(QStringLiteral("[-_]")));
    const QString primary = parts.value(0).toLower();
    if (primary == QLatin1String("en"))
        return QStringLiteral("en");
    if (primary == QLatin1String("zh")) {
        // Traditional Chinese readers are not served by the simplified
        // translation: only Hans, the mainland and Singapore match.
        const QStringList rest = parts.mid(1);
        for (const QString &part : rest) {
            const QString p = part.toLower();
            if (p == QLatin1String("hant") || p == QLatin1String("tw") || p == QLatin1String("hk")
                || p == QLatin1String("mo"))
                return QString();
        }
        return QStringLiteral("zh_CN");
    }
    // The one Portuguese translation serves Portugal too.
    if (primary == QLatin1String("pt"))
        return QStringLiteral("pt_BR");
    return shipped().contains(primary) ? primary : QString();
}

QString choose(const QString &override, const QStringList &uiLanguages)
{
    if (!override.trimmed().isEmpty()) {
        const QString wanted = matchShipped(override);
        if (!wanted.isEmpty())
            return wanted;
    }
    for (const QString &uiLanguage : uiLanguages) {
        const QString match = matchShipped(uiLanguage);
        if (!match.isEmpty())
            return match;
    }
    return QStringLiteral("en");
}

namespace {

bool loadQtBase(QTranslator *translator, const QString &lang)
{
    // Qt's own texts (the buttons of the standard dialogs): from Qt's
    // folder where Qt is installed, else beside the program.
    const QString file = QStringLiteral("qtbase_") + lang;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    return translator->load(file, QLibraryInfo::location(QLibraryInfo::TranslationsPath))
        || translator->load(file, beside);
}

} // namespace

void use(QCoreApplication *app, const QString &lang)
{
    initTranslationResources();
    static QPointer<QTranslator> own;
    static QPointer<QTranslator> base;
    for (QPointer<QTranslator> *installed : {&own, &base}) {
        if (*installed) {
            app->removeTranslator(*installed);
            delete installed->data();
        }
    }

    // English needs its file too: it carries the plural forms.
    own = new QTranslator(app);
    if (own->load(QStringLiteral(":/translations/orvane_") + lang))
        app->installTranslator(own);
    if (lang == QLatin1String("en"))
        return;
    base = new QTranslator(app);
    if (loadQtBase(base, lang))
        app->installTranslator(base);
}

QString install(QCoreApplication *app)
{
    const QString chosen = choose(qEnvironmentVariable("ORVANE_LANGUAGE"), QLocale::system().uiLanguages());
    use(app, chosen);
    return chosen;
}

} // namespace language
