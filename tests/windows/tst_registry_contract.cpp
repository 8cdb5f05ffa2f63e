// What the program relies on from the registry service, run against the
// real registry on Windows (and Wine) and against the simulated machine's
// hive on Linux, so that the stand-in keeps answering as Windows does.

#include "platform/registry.h"

#ifndef Q_OS_WIN
#include "support/machine_fixture.h"
#endif

#include <QtTest>

#include <memory>

using platform::RegistryKey;
using platform::RegistryRoot;
namespace reg = platform::reg;

class TestRegistryContract : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
#ifndef Q_OS_WIN
        m_machine.reset(new MachineFixture);
        QVERIFY(m_machine->isValid());
#endif
        m_base = QStringLiteral("Software\\OrvaneTandry Tests\\run %1").arg(QRandomGenerator::global()->generate());
        RegistryKey key;
        QCOMPARE(key.create(RegistryRoot::CurrentUser, m_base, reg::kKeyReadWrite), reg::kSuccess);
    }

    void cleanup()
    {
        // Leaves first: a key with subkeys is not deleted.
        for (const QString &sub : {QStringLiteral("\\a\\b\\c"), QStringLiteral("\\a\\b"), QStringLiteral("\\a"),
                                   QString()})
            RegistryKey::deleteKey(RegistryRoot::CurrentUser, m_base + sub);
        RegistryKey::deleteKey(RegistryRoot::CurrentUser, QStringLiteral("Software\\OrvaneTandry Tests"));
#ifndef Q_OS_WIN
        m_machine.reset();
#endif
    }

    void openingAMissingKeyFails()
    {
        RegistryKey key;
        QCOMPARE(key.open(RegistryRoot::CurrentUser, m_base + QStringLiteral("\\missing"), reg::kKeyRead),
                 reg::kFileNotFound);
        QVERIFY(!key.isOpen());
    }

    void createMakesMissingParents()
    {
        RegistryKey key;
        QCOMPARE(key.create(RegistryRoot::CurrentUser, m_base + QStringLiteral("\\a\\b\\c"), reg::kKeyReadWrite),
                 reg::kSuccess);
        QVERIFY(key.isOpen());
        RegistryKey parent;
        QCOMPARE(parent.open(RegistryRoot::CurrentUser, m_base + QStringLiteral("\\a\\b"), reg::kKeyRead),
                 reg::kSuccess);
    }

    void keyAndValueNamesIgnoreCase()
    {
        RegistryKey key;
        QCOMPARE(key.open(RegistryRoot::CurrentUser, m_base, reg::kKeyReadWrite), reg::kSuccess);
        QCOMPARE(key.setValue(QStringLiteral("Mixed Case"), reg::kTypeDword, platform::registryDword(7)),
                 reg::kSuccess);
        RegistryKey other;
        QCOMPARE(other.open(RegistryRoot::CurrentUser, m_base.toUpper(), reg::kKeyRead), reg::kSuccess);
        QByteArray data;
        QCOMPARE(other.queryValue(QStringLiteral("mixed case"), 4, &data), reg::kSuccess);
        QCOMPARE(platform::registryDwordValue(data), 7u);
    }

    // A value is read into a buffer of a given size: data that does not fit
    // is refused, data that fits comes back whole with its type.
    void queryIntoBuffer_data()
    {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<quint32>("bufferSize");
        QTest::addColumn<long>("result");

        const QByteArray runBlock = platform::registryText(QStringLiteral("\"C:\\Program Files\\O\\O.exe\" autostart"), 260);
        QTest::newRow("520-byte text block, 520-byte buffer") << reg::kTypeSz << runBlock << 520u << reg::kSuccess;
        QTest::newRow("520-byte text block, 519-byte buffer") << reg::kTypeSz << runBlock << 519u << reg::kMoreData;
        QTest::newRow("short text, large buffer") << reg::kTypeSz << platform::registryText(QStringLiteral("x")) << 520u
                                                  << reg::kSuccess;
        QTest::newRow("dword, 4-byte buffer") << reg::kTypeDword << platform::registryDword(3) << 4u << reg::kSuccess;
        QTest::newRow("dword, 2-byte buffer") << reg::kTypeDword << platform::registryDword(3) << 2u << reg::kMoreData;
        QTest::newRow("binary, 0-byte buffer") << reg::kTypeBinary << QByteArray("\x01\x02", 2) << 0u << reg::kMoreData;
    }

    void queryIntoBuffer()
    {
        QFETCH(quint32, type);
        QFETCH(QByteArray, stored);
        QFETCH(quint32, bufferSize);
        QFETCH(long, result);

        RegistryKey key;
        QCOMPARE(key.open(RegistryRoot::CurrentUser, m_base, reg::kKeyReadWrite), reg::kSuccess);
        QCOMPARE(key.setValue(QStringLiteral("value"), type, stored), reg::kSuccess);

        QByteArray data;
        quint32 readType = reg::kTypeNone;
        QCOMPARE(key.queryValue(QStringLiteral("value"), bufferSize, &data, &readType), result);
        if (result == reg::kSuccess) {
            QCOMPARE(data, stored);
            QCOMPARE(readType, type);
        }
        // Asking without outputs gives the same answer.
        QCOMPARE(key.queryValue(QStringLiteral("value"), bufferSize), result);
    }

    void textValueEndsAtItsFirstZero()
    {
        RegistryKey key;
        QCOMPARE(key.open(RegistryRoot::CurrentUser, m_base, reg::kKeyReadWrite), reg::kSuccess);
        const QString text = QStringLiteral("\"C:\\Program Files\\Orvane Tandry\\OrvaneTandry.exe\" autostart");
        QCOMPARE(key.setValue(QStringLiteral("Orvane Mendora"), reg::kTypeSz, platform::registryText(text, 260)),
                 reg::kSuccess);
        QByteArray data;
        QCOMPARE(key.queryValue(QStringLiteral("Orvane Mendora"), 520, &data), reg::kSuccess);
        QCOMPARE(data.size(), 520);
        QCOMPARE(platform::registryTextValue(data), text);
    }

    void deletingValues()
    {
        RegistryKey key;
        QCOMPARE(key.open(RegistryRoot::CurrentUser, m_base, reg::kKeyReadWrite), reg::kSuccess);
        QCOMPARE(key.deleteValue(QStringLiteral("never written")), reg::kFileNotFound);
        QCOMPARE(key.setValue(QStringLiteral("gone"), reg::kTypeDword, platform::registryDword(1)), reg::kSuccess);
        QCOMPARE(key.deleteValue(QStringLiteral("gone")), reg::kSuccess);
        QCOMPARE(key.queryValue(QStringLiteral("gone"), 4), reg::kFileNotFound);
        QCOMPARE(key.deleteValue(QStringLiteral("gone")), reg::kFileNotFound);
    }

    void readOnlyKeyRefusesWrites()
    {
        RegistryKey key;
        QCOMPARE(key.open(RegistryRoot::CurrentUser, m_base, reg::kKeyRead), reg::kSuccess);
        QCOMPARE(key.setValue(QStringLiteral("x"), reg::kTypeDword, platform::registryDword(1)), reg::kAccessDenied);
        QCOMPARE(key.deleteValue(QStringLiteral("x")), reg::kAccessDenied);
    }

    void closedKeyRefusesEverything()
    {
        RegistryKey key;
        QCOMPARE(key.queryValue(QStringLiteral("x"), 4), reg::kInvalidHandle);
        QCOMPARE(key.setValue(QStringLiteral("x"), reg::kTypeDword, platform::registryDword(1)), reg::kInvalidHandle);
        QCOMPARE(key.deleteValue(QStringLiteral("x")), reg::kInvalidHandle);
        QCOMPARE(key.open(RegistryRoot::CurrentUser, m_base, reg::kKeyRead), reg::kSuccess);
        key.close();
        QVERIFY(!key.isOpen());
        QCOMPARE(key.queryValue(QStringLiteral("x"), 4), reg::kInvalidHandle);
    }

    void deletingKeys()
    {
        RegistryKey key;
        QCOMPARE(key.create(RegistryRoot::CurrentUser, m_base + QStringLiteral("\\a\\b"), reg::kKeyReadWrite),
                 reg::kSuccess);
        key.close();
        // A key that still has subkeys stays.
        QVERIFY(RegistryKey::deleteKey(RegistryRoot::CurrentUser, m_base + QStringLiteral("\\a")) != reg::kSuccess);
        QCOMPARE(key.open(RegistryRoot::CurrentUser, m_base + QStringLiteral("\\a"), reg::kKeyRead), reg::kSuccess);
        key.close();
        QCOMPARE(RegistryKey::deleteKey(RegistryRoot::CurrentUser, m_base + QStringLiteral("\\a\\b")), reg::kSuccess);
        QCOMPARE(key.open(RegistryRoot::CurrentUser, m_base + QStringLiteral("\\a\\b"), reg::kKeyRead),
                 reg::kFileNotFound);
        QCOMPARE(RegistryKey::deleteKey(RegistryRoot::CurrentUser, m_base + QStringLiteral("\\a\\b")),
                 reg::kFileNotFound);
    }

private:
    QString m_base;
#ifndef Q_OS_WIN
    std::unique_ptr<MachineFixture> m_machine;
#endif
};

QTEST_GUILESS_MAIN(TestRegistryContract)
#include "tst_registry_contract.moc"
