// The update page's state check against the system's own sc (Wine's under
// scripts/test-windows): the page starts the real tool, reads its answer and
// chooses its caption from it. Nothing here changes a service.
#include "tools/disable_update_widget.h"
#include "tools/update_switch_job.h"
#include "widgets/wait_button.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// What sc says about wuauserv, read here without the page's code.
QString scQuery()
{
    QProcess sc;
    sc.start(QStringLiteral("sc"), {QStringLiteral("query"), QStringLiteral("wuauserv")});
    if (!sc.waitForFinished(60000))
        return QString();
    return QString::fromLocal8Bit(sc.readAllStandardOutput());
}

// The state number of sc's "STATE : 4  RUNNING" line, read here on its own;
// 0 when there is none.
int stateNumberOf(const QString &query)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("STATE\\s*:\\s*(\\d+)")).match(query);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

class TestWin32UpdateStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_query = scQuery();
        // Without an answer that names the service, "no output counts as
        // running" would make every check below pass.
        QVERIFY2(m_query.contains(QLatin1String("wuauserv"), Qt::CaseInsensitive), qPrintable(m_query));
        QVERIFY2(m_query.contains(QLatin1String("STATE")), qPrintable(m_query));
        m_state = stateNumberOf(m_query);
        QVERIFY2(m_state >= 1 && m_state <= 7, qPrintable(m_query));
    }

    // By the number, which every language prints alike.
    void checkReadsWhatScSays()
    {
        QCOMPARE(update_switch::parseServiceState(m_query), m_state);
        QCOMPARE(update_switch::updateServiceState(), m_state);
        QCOMPARE(update_switch::isUpdateServiceRunning(), m_state != 1);
    }

    void pageCaptionFollowsSc()
    {
        QWidget window;
        auto *page = new CDisableUpdateWidget(&window);
        CWaitButton *button = page->findChild<CWaitButton *>();
        QVERIFY(button);
        QVERIFY(!button->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 60000);
        QCOMPARE(button->text(), m_state == 1 ? QStringLiteral("Enable") : QStringLiteral("Disable"));
    }

private:
    QString m_query;
    int m_state = 0;
};

QTEST_MAIN(TestWin32UpdateStatus)
#include "tst_win32_update_status.moc"
