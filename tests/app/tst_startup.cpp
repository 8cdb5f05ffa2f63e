#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void defaultStyleSheetBytes()
    {
        const QByteArray expected("*{font-size:14px;font-family:\"Segoe UI\";}\r\n");
        QCOMPARE(startup::defaultStyleSheet(), expected);
        QCOMPARE(startup::defaultStyleSheet().size(), 43); // 41 characters and CR LF
    }

    void styleSheetFileIsAppended_data()
    {
        QTest::addColumn<QByteArray>("file"); // null: no file
        QTest::addColumn<QString>("expectedTail");
        QTest::newRow("no file") << QByteArray() << QString();
        QTest::newRow("empty file") << QByteArray("") << QString();
        QTest::newRow("rules") << QByteArray("#LeftWidget{background:#fff;}\n")
                               << QStringLiteral("#LeftWidget{background:#fff;}\n");
        QTest::newRow("utf-8 text") << QByteArray("/* r\xc3\xa9sum\xc3\xa9 */")
                                    << QStringLiteral("/* r\u00e9sum\u00e9 */");
    }

    void styleSheetFileIsAppended()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expectedTail);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("res")));
        if (!file.isNull()) {
            QFile css(dir.filePath(QStringLiteral("res/StyleSheet.css")));
            QVERIFY(css.open(QIODevice::WriteOnly));
            css.write(file);
        }
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const QString styleSheet = startup::applicationStyleSheet();
        QDir::setCurrent(previous);
        QCOMPARE(styleSheet, QString::fromLatin1(startup::defaultStyleSheet()) + expectedTail);
    }

    void autoStartWord_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("autoStart");
        QTest::newRow("none") << QStringList() << false;
        QTest::newRow("first") << QStringList{QStringLiteral("autostart")} << true;
        QTest::newRow("first, more follow") << QStringList{QStringLiteral("autostart"), QStringLiteral("x")} << true;
        QTest::newRow("second") << QStringList{QStringLiteral("x"), QStringLiteral("autostart")} << false;
        QTest::newRow("capitals") << QStringList{QStringLiteral("AutoStart")} << false;
        QTest::newRow("longer") << QStringList{QStringLiteral("autostart2")} << false;
        QTest::newRow("switch form") << QStringList{QStringLiteral("/autostart")} << false;
    }

    void autoStartWord()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, autoStart);
        QList<QByteArray> storage{QByteArray("OrvaneTandry")};
        for (const QString &argument : arguments)
            storage.append(argument.toLatin1());
        QVector<char *> argv;
        for (QByteArray &argument : storage)
            argv.append(argument.data());
        argv.append(nullptr);
        QCOMPARE(startup::isAutoStart(storage.size(), argv.data()), autoStart);
    }

    void singleInstanceName()
    {
        QCOMPARE(QString::fromWCharArray(startup::kSingleInstanceName), QStringLiteral("Global\\ORVANE Mendoras 1.0"));
    }

    void workingDirectoryBecomesTheProgramFolder()
    {
        QTemporaryDir elsewhere;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        QCoreApplication::removeLibraryPath(QCoreApplication::applicationDirPath());
        QVERIFY(!QCoreApplication::libraryPaths().contains(QCoreApplication::applicationDirPath()));
        SetWorkDirToAppDir();
        const QString now = QDir::currentPath();
        QDir::setCurrent(previous);
        QCOMPARE(QDir(now).canonicalPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
        QVERIFY(QCoreApplication::libraryPaths().contains(QCoreApplication::applicationDirPath()));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
