#include "widgets/output_capture.h"
#include "widgets/progress_pieces.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtTest>

#include <cstring>

// The capture must give exactly what reading each arrival line by line into
// a cleared 1024-byte buffer gives: same text, same prompt answers.
namespace {

struct Captured
{
    QString text;
    QStringList answers;
};

Captured lineByLine(const QList<QByteArray> &arrivals)
{
    Captured result;
    for (QByteArray arrival : arrivals) {
        QBuffer device(&arrival);
        device.open(QIODevice::ReadOnly);
        char buffer[1024];
        std::memset(buffer, 0, sizeof buffer);
        while (device.readLine(buffer, sizeof buffer) > 0) {
            const QString line = QString::fromLocal8Bit(buffer);
            result.text += line;
            std::memset(buffer, 0, sizeof buffer);
            const QString answer = PromptAnswer(line);
            if (!answer.isNull())
                result.answers.append(answer);
        }
    }
    return result;
}

Captured throughTheCapture(const QList<QByteArray> &arrivals,
                           qint64 limitBytes = OutputCapture::kDefaultLimitBytes, bool *overflowed = nullptr)
{
    Captured result;
    OutputCapture capture(
        [&result](const QString &piece) {
            const QString answer = PromptAnswer(piece);
            if (!answer.isNull())
                result.answers.append(answer);
        },
        limitBytes);
    bool tookAll = true;
    for (const QByteArray &arrival : arrivals) {
        const bool took = capture.take(arrival.constData(), arrival.size());
        // Once past the limit, every later arrival is refused as well.
        if (!tookAll && took)
            result.answers.append(QStringLiteral("<taken after the limit>"));
        tookAll = tookAll && took;
    }
    if (overflowed)
        *overflowed = capture.overflowed();
    if (capture.overflowed() != !tookAll || capture.keptBytes() > limitBytes)
        result.answers.append(QStringLiteral("<inconsistent>"));
    result.text = capture.takeText();
    return result;
}

// The arrivals as far as the first `limit` bytes reach.
QList<QByteArray> cutAt(const QList<QByteArray> &arrivals, qint64 limit)
{
    QList<QByteArray> cut;
    for (const QByteArray &arrival : arrivals) {
        if (limit <= 0)
            break;
        cut.append(arrival.left(int(qMin<qint64>(limit, arrival.size()))));
        limit -= arrival.size();
    }
    return cut;
}

// Output made of the bytes that matter to the cutting and the conversion.
QList<QByteArray> randomArrivals(quint32 seed, int arrivals, int longest)
{
    static const QByteArray alphabet("aaaaaaaaaaZ \r\n\n?(/Y)N\0\xc3\xbc\xe2\x82\xac\xff", 26);
    QRandomGenerator random(seed);
    QList<QByteArray> result;
    for (int i = 0; i < arrivals; ++i) {
        QByteArray arrival;
        const int size = random.bounded(1, longest);
        // Long runs without a line end cross the 1023-byte cut.
        const bool longLines = random.bounded(3) == 0;
        for (int b = 0; b < size; ++b) {
            char c = alphabet.at(random.bounded(alphabet.size()));
            if (longLines && c == '\n')
                c = 'x';
            arrival.append(c);
        }
        result.append(arrival);
    }
    return result;
}

} // namespace

class TestOutputCapture : public QObject
{
    Q_OBJECT

private slots:
    // The pieces a console shows one after another, whatever the reads.
    void progressPiecesEndAtCrAndLf_data()
    {
        QTest::addColumn<QList<QByteArray>>("arrivals");
        QTest::addColumn<QStringList>("pieces");
        const QString progress1 = QStringLiteral("Progress: 1 of 4 done; Stage:  25%");
        const QString progress2 = QStringLiteral("Progress: 2 of 4 done; Stage:  50%");
        QTest::newRow("lines ended by CR LF") << QList<QByteArray>{"Stage 1: Examining ...\r\nNext\r\n"}
                                              << QStringList{"Stage 1: Examining ...", "Next"};
        QTest::newRow("lines ended by LF alone") << QList<QByteArray>{"one\ntwo\n"} << QStringList{"one", "two"};
        QTest::newRow("rewrites ended by CR")
            << QList<QByteArray>{(progress1 + "\r" + progress2 + "\r").toLatin1()} << QStringList{progress1, progress2};
        QTest::newRow("rewrite split across reads")
            << QList<QByteArray>{progress1.left(12).toLatin1(), (progress1.mid(12) + "\r" + progress2.left(3)).toLatin1(),
                                 (progress2.mid(3) + "\r").toLatin1()}
            << QStringList{progress1, progress2};
        QTest::newRow("CR and LF in two reads") << QList<QByteArray>{"Stage 2\r", "\nStage 3\r\n"}
                                                << QStringList{"Stage 2", "Stage 3"};
        QTest::newRow("blank lines give no piece") << QList<QByteArray>{"\r\n\r\n\r\r\n\n"} << QStringList();
        QTest::newRow("unended last piece at the end") << QList<QByteArray>{"done\r\nConvert (Y/N)? "}
                                                       << QStringList{"done", "Convert (Y/N)? "};
        QTest::newRow("local code page") << QList<QByteArray>{"Pr\xc3\xbc", "fung\r\n"}
                                         << QStringList{QString::fromLocal8Bit("Pr\xc3\xbc" "fung")};
        QTest::newRow("long piece in parts")
            << QList<QByteArray>{QByteArray(1000, 'a'), QByteArray(1100, 'b') + "\r"}
            << QStringList{QString(1000, QLatin1Char('a')) + QString(23, QLatin1Char('b')), QString(1023, QLatin1Char('b')),
                           QString(54, QLatin1Char('b'))};
    }

    void progressPiecesEndAtCrAndLf()
    {
        QFETCH(QList<QByteArray>, arrivals);
        QStringList pieces;
        ProgressPieces splitter([&pieces](const QString &piece) { pieces.append(piece); });
        for (const QByteArray &arrival : arrivals)
            splitter.take(arrival.constData(), arrival.size());
        splitter.finish();
        QTEST(pieces, "pieces");
    }

    void sameAsLineByLine_data()
    {
        QTest::addColumn<QList<QByteArray>>("arrivals");
        const QByteArray a1022(1022, 'a');
        QTest::newRow("lines") << QList<QByteArray>{"one\r\ntwo\r\n", "three\r\n"};
        QTest::newRow("prompt without line end") << QList<QByteArray>{"Checking\r\nConvert lost chains to files (Y/N)? "};
        QTest::newRow("two prompts in one arrival")
            << QList<QByteArray>{"Proceed (Y/N)?\r\nAgain (J/N)?\r\nWhy?\r\n(no question)/\r\n"};
        QTest::newRow("prompt split between arrivals") << QList<QByteArray>{"Convert (Y/", "N)? "};
        QTest::newRow("prompt cut at 1023 bytes") << QList<QByteArray>{a1022 + "x(Y/N)?\r\n"};
        QTest::newRow("question after the cut") << QList<QByteArray>{QByteArray(1020, 'b') + "(Y/N)?\r\n"};
        QTest::newRow("UTF-8") << QList<QByteArray>{"Pr\xc3\xbc" "fung l\xc3\xa4uft\r\n"};
        QTest::newRow("character across the cut") << QList<QByteArray>{a1022 + "\xc3\xbcrest\r\n"};
        QTest::newRow("character across arrivals") << QList<QByteArray>{"Gr\xc3", "\xbc\xc3\x9f" "e\r\n"};
        QTest::newRow("NUL ends a piece's text") << QList<QByteArray>{QByteArray("abc\0def (Y/N)?\r\nnext\r\n", 22)};
        QTest::newRow("NUL in a prompt's answer") << QList<QByteArray>{QByteArray("Go (Y\0/N)?\r\n", 12)};
        QTest::newRow("invalid bytes") << QList<QByteArray>{"\xff\xfe\r\n\x80?(\x81/)\r\n"};
        QTest::newRow("long plain output")
            << QList<QByteArray>{QByteArray(5000, 'c'), QByteArray(70000, 'd') + '\n', "tail"};
        for (quint32 seed = 1; seed <= 12; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(seed))) << randomArrivals(seed, 8, 3000);
    }

    void sameAsLineByLine()
    {
        QFETCH(QList<QByteArray>, arrivals);
        const Captured expected = lineByLine(arrivals);
        const Captured captured = throughTheCapture(arrivals);
        QCOMPARE(captured.text, expected.text);
        QCOMPARE(captured.answers, expected.answers);
    }

    // Past its limit the capture keeps what a read of only the first
    // `limit` bytes would have kept.
    void keepsOnlyUpToItsLimit_data()
    {
        QTest::addColumn<QList<QByteArray>>("arrivals");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("overflowed");
        const QByteArray prompt = "Convert lost chains to files (Y/N)? ";
        QTest::newRow("exactly the limit") << QList<QByteArray>{"0123456789"} << 10LL << false;
        QTest::newRow("one byte past, in one arrival") << QList<QByteArray>{"0123456789!"} << 10LL << true;
        QTest::newRow("one byte past, in a later arrival") << QList<QByteArray>{"01234", "56789", "!"} << 10LL << true;
        QTest::newRow("limit inside an arrival") << QList<QByteArray>{"0123", "456789ab", "cd"} << 6LL << true;
        QTest::newRow("nothing kept") << QList<QByteArray>{"x"} << 0LL << true;
        QTest::newRow("prompt past the limit is not answered") << QList<QByteArray>{"ok\r\n", prompt} << 4LL << true;
        QTest::newRow("prompt before the limit is answered") << QList<QByteArray>{prompt, "xx"} << 37LL << true;
        QTest::newRow("cut inside a character")
            << QList<QByteArray>{"Pr\xc3\xbc" "fung\r\n"} << 3LL << true;
        QTest::newRow("long line across the 1023-byte cut")
            << QList<QByteArray>{QByteArray(3000, 'a'), QByteArray(3000, 'b')} << 4000LL << true;
        for (quint32 seed = 1; seed <= 6; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(seed)))
                << randomArrivals(seed, 8, 3000) << qint64(seed * 1500) << true;
    }

    void keepsOnlyUpToItsLimit()
    {
        QFETCH(QList<QByteArray>, arrivals);
        QFETCH(qint64, limit);
        qint64 total = 0;
        for (const QByteArray &arrival : arrivals)
            total += arrival.size();
        QFETCH(bool, overflowed);
        QCOMPARE(total > limit, overflowed); // the row says what it is

        bool wasOverflowed = !overflowed;
        const Captured captured = throughTheCapture(arrivals, limit, &wasOverflowed);
        const Captured expected = lineByLine(cutAt(arrivals, limit));
        QCOMPARE(wasOverflowed, overflowed);
        QCOMPARE(captured.text, expected.text);
        QCOMPARE(captured.answers, expected.answers);
    }

    void promptAnswers_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("answer"); // null: no prompt
        QTest::newRow("yes/no") << QStringLiteral("Convert lost chains to files (Y/N)? ") << QStringLiteral("Y\r\n");
        QTest::newRow("first choice, any length") << QStringLiteral("Continue? (Yes/No)") << QStringLiteral("Yes\r\n");
        QTest::newRow("empty choice") << QStringLiteral("Go (/N)?") << QStringLiteral("\r\n");
        QTest::newRow("no question mark") << QStringLiteral("Convert (Y/N)") << QString();
        QTest::newRow("no parenthesis") << QStringLiteral("Convert Y/N?") << QString();
        QTest::newRow("slash only before the parenthesis") << QStringLiteral("a/b (Y)?") << QString();
    }

    void promptAnswers()
    {
        QFETCH(QString, line);
        QFETCH(QString, answer);
        QCOMPARE(PromptAnswer(line), answer);
        QCOMPARE(PromptAnswer(line).isNull(), answer.isNull());
    }
};

QTEST_MAIN(TestOutputCapture)
#include "tst_output_capture.moc"
