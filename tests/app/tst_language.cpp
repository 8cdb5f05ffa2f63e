// The language the program shows: which display languages a translation
// serves, ORVANE_LANGUAGE over them, and that the program's own and Qt's
// base translation are both installed. The display language is read once
// per process, so each system language is a child process of this suite
// ("--probe") started with LANG, LANGUAGE and LC_ALL set.
#include "app/language.h"

#include <QApplication>
#include <QProcess>
#include <QTranslator>
#include <QtTest>

#include <cstdio>

namespace {

int probe(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString chosen = language::install(&app);
    // The program's own text, and one of Qt's standard buttons.
    const QString own = QCoreApplication::translate("MainWindow", "Write Protection");
    const QString qt = QCoreApplication::translate("QPlatformTheme", "Cancel");
    std::printf("%s|%s|%s\n", qPrintable(chosen), own.toUtf8().constData(), qt.toUtf8().constData());
    return 0;
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        language::use(qApp, QStringLiteral("en")); // makes the translation files readable here too
    }

    void displayLanguageMatches_data()
    {
        QTest::addColumn<QString>("uiLanguage");
        QTest::addColumn<QString>("shipped");
        QTest::newRow("German of Austria") << "de-AT" << "de";
        QTest::newRow("German") << "de" << "de";
        QTest::newRow("simplified Chinese") << "zh-Hans-CN" << "zh_CN";
        QTest::newRow("Chinese of China") << "zh_CN" << "zh_CN";
        QTest::newRow("traditional Chinese") << "zh-Hant-TW" << "";
        QTest::newRow("Chinese of Hong Kong") << "zh-HK" << "";
        QTest::newRow("Portuguese of Portugal") << "pt-PT" << "pt_BR";
        QTest::newRow("Spanish of Mexico") << "es-MX" << "es";
        QTest::newRow("French of Canada") << "fr-CA" << "fr";
        QTest::newRow("Russian") << "ru-RU" << "ru";
        QTest::newRow("English of Britain") << "en-GB" << "en";
        QTest::newRow("Italian") << "it-IT" << "";
        QTest::newRow("empty") << "" << "";
    }
    void displayLanguageMatches()
    {
        QFETCH(QString, uiLanguage);
        QFETCH(QString, shipped);
        QCOMPARE(language::matchShipped(uiLanguage), shipped);
    }

    void choice_data()
    {
        QTest::addColumn<QString>("override");
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("first served display language") << "" << QStringList{"it-IT", "fr-FR", "de-DE"} << "fr";
        QTest::newRow("English before a translation") << "" << QStringList{"en-US", "de-DE"} << "en";
        QTest::newRow("none served") << "" << QStringList{"it-IT", "ja-JP"} << "en";
        QTest::newRow("override") << "de" << QStringList{"fr-FR"} << "de";
        QTest::newRow("English override") << "en" << QStringList{"de-DE"} << "en";
        QTest::newRow("override by region") << "pt-BR" << QStringList{"en-US"} << "pt_BR";
        QTest::newRow("unknown override") << "xx" << QStringList{"ru-RU"} << "ru";
    }
    void choice()
    {
        QFETCH(QString, override);
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, chosen);
        QCOMPARE(language::choose(override, uiLanguages), chosen);
    }

    void systemLanguageIsShown_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QByteArray>("override");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("cancel"); // Qt's own word
        QTest::newRow("German PC") << QByteArray("de_DE.UTF-8") << QByteArray() << "de" << "Abbrechen";
        QTest::newRow("Russian PC") << QByteArray("ru_RU.UTF-8") << QByteArray() << "ru" << "Отмена";
        QTest::newRow("Chinese PC") << QByteArray("zh_CN.UTF-8") << QByteArray() << "zh_CN" << "取消";
        QTest::newRow("English on a German PC") << QByteArray("de_DE.UTF-8") << QByteArray("en") << "en" << "Cancel";
        QTest::newRow("French by choice") << QByteArray("en_US.UTF-8") << QByteArray("fr") << "fr" << "Annuler";
        QTest::newRow("Italian PC") << QByteArray("it_IT.UTF-8") << QByteArray() << "en" << "Cancel";
    }
    void systemLanguageIsShown()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QByteArray, override);
        QFETCH(QString, chosen);
        QFETCH(QString, cancel);
#ifdef Q_OS_WIN
        // Wine gives a child process its parent's locale, whatever LANG the
        // child gets: scripts/test-windows starts the probe in each locale.
        if (override.isEmpty() && chosen != QLatin1String("en"))
            QSKIP("the locale of a child process cannot be set under Wine");
#endif
        // The program's own word, from its translation file.
        QString writeProtection = QStringLiteral("Write Protection");
        if (chosen != QLatin1String("en")) {
            QTranslator own;
            QVERIFY(own.load(QStringLiteral(":/translations/orvane_") + chosen));
            writeProtection = own.translate("MainWindow", "Write Protection");
            QVERIFY(!writeProtection.isEmpty() && writeProtection != QLatin1String("Write Protection"));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.insert(QLatin1String(name), QString::fromLatin1(locale));
        environment.remove(QStringLiteral("ORVANE_LANGUAGE"));
        if (!override.isEmpty())
            environment.insert(QStringLiteral("ORVANE_LANGUAGE"), QString::fromLatin1(override));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe")});
        QVERIFY(child.waitForFinished(60000));
        const QStringList shown = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char('|'));
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0), chosen);
        QCOMPARE(shown.at(1), writeProtection);
        QCOMPARE(shown.at(2), cancel);
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--probe") == 0)
        return probe(argc, argv);
    QApplication app(argc, argv);
    TestLanguage suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_language.moc"
