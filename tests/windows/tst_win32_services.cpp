// The small Win32 services: program path and working directory, the
// single-instance object, shell open.

#include "platform/process.h"
#include "platform/shell.h"
#include "platform/single_instance.h"

#include <QtTest>

#include <windows.h>

namespace {

QString uniqueName(const QString &prefix)
{
    return QStringLiteral("%1OrvaneTandry test %2 %3")
        .arg(prefix)
        .arg(::GetCurrentProcessId())
        .arg(QRandomGenerator::global()->generate());
}

// Puts the working directory back when it goes, so a temporary folder that
// was made current can be removed (Windows keeps the current one).
class CurrentFolderGuard
{
public:
    CurrentFolderGuard() : m_folder(QDir::currentPath()) {}
    ~CurrentFolderGuard() { QDir::setCurrent(m_folder); }
    CurrentFolderGuard(const CurrentFolderGuard &) = delete;
    CurrentFolderGuard &operator=(const CurrentFolderGuard &) = delete;

private:
    QString m_folder;
};

} // namespace

class TestWin32Services : public QObject
{
    Q_OBJECT

private slots:
    void programFilePathIsTheRunningProgram()
    {
        const QString path = platform::programFilePath();
        QVERIFY(path.contains(QLatin1Char('\\')));
        QVERIFY(!path.contains(QLatin1Char('/')));
        QCOMPARE(path.compare(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()), Qt::CaseInsensitive),
                 0);
    }

    void setWorkingDirectory_data()
    {
        QTest::addColumn<QString>("relative"); // below a temporary folder; "" = the folder itself
        QTest::addColumn<bool>("changes");

        QTest::newRow("existing folder") << "" << true;
        QTest::newRow("folder with spaces") << "Program Files x" << true;
        QTest::newRow("missing folder") << "no such folder" << false;
    }

    void setWorkingDirectory()
    {
        QFETCH(QString, relative);
        QFETCH(bool, changes);

        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        if (changes && !relative.isEmpty())
            QVERIFY(QDir(temporary.path()).mkdir(relative));
        const QString folder = QDir::toNativeSeparators(
            relative.isEmpty() ? temporary.path() : temporary.path() + QLatin1Char('/') + relative);
        const QString before = QDir::currentPath();
        const CurrentFolderGuard guard;

        QCOMPARE(platform::setWorkingDirectory(folder), changes);
        const QString expected = changes ? QDir(folder).canonicalPath() : QDir(before).canonicalPath();
        QCOMPARE(QDir(QDir::currentPath()).canonicalPath().compare(expected, Qt::CaseInsensitive), 0);
    }

    void setWorkingDirectoryRefusesEmpty()
    {
        const QString before = QDir::currentPath();
        QVERIFY(!platform::setWorkingDirectory(QString()));
        QCOMPARE(QDir::currentPath(), before);
    }

    void singleInstance_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("machine-wide") << QStringLiteral("Global\\");
        QTest::newRow("session") << QStringLiteral("Local\\");
    }

    // The first claim owns the object; a later one is told it exists and
    // does not keep a handle to it.
    void singleInstance()
    {
        QFETCH(QString, prefix);
        const QString name = uniqueName(prefix);

        QCOMPARE(platform::claimSingleInstance(name), 0ul);
        DWORD handlesBefore = 0;
        QVERIFY(::GetProcessHandleCount(::GetCurrentProcess(), &handlesBefore));
        QCOMPARE(platform::claimSingleInstance(name), platform::kErrorAlreadyExists);
        DWORD handlesAfter = 0;
        QVERIFY(::GetProcessHandleCount(::GetCurrentProcess(), &handlesAfter));
        QCOMPARE(handlesAfter, handlesBefore);
    }

    // The first claim keeps its handle, so the object stays for other processes to find.
    void singleInstanceObjectStaysOpen()
    {
        const QString name = uniqueName(QStringLiteral("Global\\"));
        QCOMPARE(platform::claimSingleInstance(name), 0ul);
        const HANDLE opened = ::OpenMutexW(SYNCHRONIZE, FALSE, reinterpret_cast<const wchar_t *>(name.utf16()));
        QVERIFY(opened != nullptr);
        ::CloseHandle(opened);
    }

    // A name the system cannot make is neither "running" nor "denied": the
    // program goes on.
    void singleInstanceWithUnusableName()
    {
        const unsigned long error = platform::claimSingleInstance(uniqueName(QStringLiteral("NoSuchNamespace\\")));
        QVERIFY(error != 0);
        QVERIFY(error != platform::kErrorAlreadyExists);
        QVERIFY(error != platform::kErrorAccessDenied);
    }

    void shellOpenReportsAMissingTarget()
    {
        QVERIFY(!platform::shellOpen(QStringLiteral("Q:\\no such folder\\of Orvane Tandry")));
    }
};

QTEST_GUILESS_MAIN(TestWin32Services)
#include "tst_win32_services.moc"
