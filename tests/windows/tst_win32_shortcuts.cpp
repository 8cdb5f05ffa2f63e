// Shortcut files read through IShellLinkW and IPersistFile, on a thread of
// its own as the clean-up reads them on the operation's worker.
#include "machine/shortcut_file.h"
#include "platform/shortcut_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

class TstWin32Shortcuts : public QObject
{
    Q_OBJECT

private slots:
    void readsTargetArgumentsAndFolder_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("workingDirectory");
        QTest::newRow("interpreter") << QStringLiteral("C:\\Windows\\System32\\cmd.exe")
                                     << QStringLiteral("/c start \"\" wscript.exe x.vbs & exit") << QString();
        QTest::newRow("with folder") << QStringLiteral("C:\\Windows\\System32\\wscript.exe")
                                     << QStringLiteral("//B show.js") << QStringLiteral("C:\\Windows");
    }

    void readsTargetArgumentsAndFolder()
    {
        QFETCH(QString, target);
        QFETCH(QString, arguments);
        QFETCH(QString, workingDirectory);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.lnk"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(host::shortcutFileBytes(target, arguments, workingDirectory));
        file.close();
        platform::Shortcut shortcut;
        QThread *worker = QThread::create([&] { shortcut = platform::readShortcut(path); });
        worker->start();
        QVERIFY(worker->wait(30000));
        delete worker;
        QVERIFY(shortcut.readable);
        QCOMPARE(shortcut.target.toLower(), target.toLower());
        QCOMPARE(shortcut.arguments, arguments);
        QCOMPARE(shortcut.workingDirectory, workingDirectory);
    }

    void refusesWhatIsNoShortcut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("noise") << QByteArray(700, '\xA5');
        QTest::newRow("cut short") << host::shortcutFileBytes(QStringLiteral("C:\\Windows\\System32\\cmd.exe")).left(40);
    }

    void refusesWhatIsNoShortcut()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.lnk"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QVERIFY(!platform::readShortcut(path).readable);
    }
};

QTEST_GUILESS_MAIN(TstWin32Shortcuts)
#include "tst_win32_shortcuts.moc"
