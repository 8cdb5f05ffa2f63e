#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <future>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

    // The font loaded ahead at start-up must be the one the built-in style
    // sheet gives every widget, or the window would find it all over again.
    void interfaceFontIsTheStyleSheetFont()
    {
        QLabel label(QStringLiteral("Write Protection"));
        label.setStyleSheet(QString::fromLatin1(startup::defaultStyleSheet()));
        label.ensurePolished();
        const QFont font = startup::interfaceFont();
        QCOMPARE(label.font().family(), font.family());
        QCOMPARE(label.font().pixelSize(), font.pixelSize());
        QCOMPARE(font.pixelSize(), 14);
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

    // A named pipe (or device) in place of the style sheet must not block
    // start-up: it is not read at all.
    void styleSheetThatIsNoFileIsIgnored_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << QStringLiteral("fifo");
        QTest::newRow("folder") << QStringLiteral("folder");
    }

    void styleSheetThatIsNoFileIsIgnored()
    {
        QFETCH(QString, kind);
#ifdef Q_OS_WIN
        QSKIP("no named pipes in the file system");
#else
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("res/StyleSheet.css"));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("res")));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else
            QVERIFY(QDir().mkpath(path));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        auto styleSheet = std::async(std::launch::async, [] { return startup::applicationStyleSheet(); });
        const bool done = styleSheet.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        QDir::setCurrent(previous);
        if (!done) {
            // Let the blocked reader go before failing: a writer opens the pipe.
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        QVERIFY2(done, "reading the style sheet blocked");
        QCOMPARE(styleSheet.get(), QString::fromLatin1(startup::defaultStyleSheet()));
#endif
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
