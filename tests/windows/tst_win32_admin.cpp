// The administrator test: the walk over a token's group list, on group
// lists built here, and the whole test against the system's own answer.

#include "platform/admin.h"
#include "platform/win32/token_groups.h"

#include <QtTest>

#include <cstddef>
#include <vector>

namespace {

enum GroupSid { Administrators, Users, Everyone };

// A SID made by the system and freed when it goes.
class Sid
{
public:
    explicit Sid(GroupSid group)
    {
        SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
        SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
        BOOL made = FALSE;
        if (group == Everyone)
            made = ::AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &m_sid);
        else
            made = ::AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                              group == Administrators ? DOMAIN_ALIAS_RID_ADMINS
                                                                      : DOMAIN_ALIAS_RID_USERS,
                                              0, 0, 0, 0, 0, 0, &m_sid);
        if (!made)
            m_sid = nullptr;
    }
    ~Sid()
    {
        if (m_sid)
            ::FreeSid(m_sid);
    }
    Sid(const Sid &) = delete;
    Sid &operator=(const Sid &) = delete;
    PSID get() const { return m_sid; }

private:
    PSID m_sid = nullptr;
};

// A TOKEN_GROUPS block laid out as GetTokenInformation lays it out: the
// count, the entries, then the SIDs they point to, all in one buffer.
class GroupsBlock
{
public:
    GroupsBlock(const QList<int> &groups, const QList<quint32> &attributes)
    {
        const size_t header = offsetof(TOKEN_GROUPS, Groups);
        const size_t entries = header + size_t(groups.size()) * sizeof(SID_AND_ATTRIBUTES);
        const size_t total = entries + size_t(groups.size()) * SECURITY_MAX_SID_SIZE + sizeof(SID_AND_ATTRIBUTES);
        m_storage.assign(total / sizeof(quint64) + 1, 0);
        auto *block = reinterpret_cast<TOKEN_GROUPS *>(m_storage.data());
        block->GroupCount = DWORD(groups.size());
        SID_AND_ATTRIBUTES *entry = block->Groups;
        BYTE *sidSpace = bytes() + entries;
        for (int i = 0; i < groups.size(); ++i) {
            const Sid sid(GroupSid(groups.at(i)));
            const DWORD length = ::GetLengthSid(sid.get());
            ::CopySid(length, sidSpace, sid.get());
            entry[i].Sid = sidSpace;
            entry[i].Attributes = attributes.at(i);
            sidSpace += SECURITY_MAX_SID_SIZE;
        }
    }

    const void *data() const { return m_storage.data(); }
    BYTE *bytes() { return reinterpret_cast<BYTE *>(m_storage.data()); }
    DWORD size() const { return DWORD(m_storage.size() * sizeof(quint64)); }
    // The size that holds the header and only the first `count` entries.
    static DWORD sizeForEntries(int count)
    {
        return DWORD(offsetof(TOKEN_GROUPS, Groups) + size_t(count) * sizeof(SID_AND_ATTRIBUTES));
    }

private:
    std::vector<quint64> m_storage;
};

constexpr quint32 kMandatory = SE_GROUP_MANDATORY;
constexpr quint32 kEnabledByDefault = SE_GROUP_ENABLED_BY_DEFAULT;
constexpr quint32 kEnabled = SE_GROUP_ENABLED;
constexpr quint32 kDenyOnly = SE_GROUP_USE_FOR_DENY_ONLY;

bool systemSaysAdministrator()
{
    const Sid administrators(Administrators);
    BOOL member = FALSE;
    return administrators.get() && ::CheckTokenMembership(nullptr, administrators.get(), &member) && member;
}

} // namespace

class TestWin32Admin : public QObject
{
    Q_OBJECT

private slots:
    void groupWalk_data()
    {
        QTest::addColumn<QList<int>>("groups");
        QTest::addColumn<QList<quint32>>("attributes");
        QTest::addColumn<int>("readableEntries"); // -1: the whole block
        QTest::addColumn<bool>("administrator");

        const quint32 active = kMandatory | kEnabledByDefault | kEnabled;
        QTest::newRow("elevated administrator") << QList<int>{Everyone, Administrators, Users}
                                                << QList<quint32>{active, active, active} << -1 << true;
        QTest::newRow("enabled by default only") << QList<int>{Administrators} << QList<quint32>{kEnabledByDefault}
                                                 << -1 << true;
        QTest::newRow("enabled only") << QList<int>{Administrators} << QList<quint32>{kEnabled} << -1 << true;
        QTest::newRow("deny-only membership (not elevated)")
            << QList<int>{Everyone, Administrators, Users} << QList<quint32>{active, kDenyOnly, active} << -1 << false;
        QTest::newRow("mandatory but not enabled") << QList<int>{Administrators} << QList<quint32>{kMandatory} << -1
                                                   << false;
        QTest::newRow("no administrators entry") << QList<int>{Everyone, Users} << QList<quint32>{active, active}
                                                 << -1 << false;
        QTest::newRow("deny-only entry, then an enabled one")
            << QList<int>{Administrators, Administrators} << QList<quint32>{kDenyOnly, kEnabled} << -1 << true;
        QTest::newRow("empty group list") << QList<int>{} << QList<quint32>{} << -1 << false;
        QTest::newRow("enabled entry beyond the block's size")
            << QList<int>{Users, Administrators} << QList<quint32>{active, active} << 1 << false;
        QTest::newRow("block smaller than its header") << QList<int>{Administrators} << QList<quint32>{active} << -2
                                                       << false;
    }

    void groupWalk()
    {
        QFETCH(QList<int>, groups);
        QFETCH(QList<quint32>, attributes);
        QFETCH(int, readableEntries);
        QFETCH(bool, administrator);

        const GroupsBlock block(groups, attributes);
        DWORD size = block.size();
        if (readableEntries >= 0)
            size = GroupsBlock::sizeForEntries(readableEntries);
        else if (readableEntries == -2)
            size = 2;
        const Sid administrators(Administrators);
        QVERIFY(administrators.get());
        QCOMPARE(platform::win32::hasEnabledGroup(block.data(), size, administrators.get()), administrator);
    }

    void groupWalkWithoutInput()
    {
        const Sid administrators(Administrators);
        const GroupsBlock block({Administrators}, {kEnabled});
        QVERIFY(!platform::win32::hasEnabledGroup(nullptr, 64, administrators.get()));
        QVERIFY(!platform::win32::hasEnabledGroup(block.data(), block.size(), nullptr));
    }

    // The token test agrees with the system's own membership check, on the
    // process token and on a thread that impersonates itself.
    void agreesWithTheSystem()
    {
        QCOMPARE(platform::isUserAdministrator(), systemSaysAdministrator());
    }

    void agreesWithTheSystemWhileImpersonating()
    {
        if (!::ImpersonateSelf(SecurityImpersonation))
            QSKIP("this system cannot impersonate");
        HANDLE token = nullptr;
        const bool threadHasToken = ::OpenThreadToken(::GetCurrentThread(), TOKEN_QUERY, TRUE, &token);
        if (token)
            ::CloseHandle(token);
        const bool answer = platform::isUserAdministrator();
        const bool expected = systemSaysAdministrator();
        ::RevertToSelf();
        QVERIFY(threadHasToken);
        QCOMPARE(answer, expected);
    }
};

QTEST_GUILESS_MAIN(TestWin32Admin)
#include "tst_win32_admin.moc"
