// Every text shows whole in every language the program ships, at the scale
// of the screen CTest gives this run (QT_SCALE_FACTOR; the suite is
// registered once per scale). ORVANE_FIT_LANGUAGES=de,fr limits the run to
// some languages.
//
// The pages are walked as the window shows them, with the status list, the
// reversal line and the progress line filled with their longest texts. The
// result box's texts are read from the translation files: the box has a
// fixed size and never wraps, so each text must keep its lines (it is
// joined with other one-line texts into at most three) and each line must
// fit the box's width below a title.
#include "app/language.h"
#include "app/mendoras.h"
#include "app/startup.h"
#include "drives/splash_win.h"
#include "platform/fonts.h"
#include "support/machine_fixture.h"
#include "support/text_fit.h"
#include "tools/disable_update_widget.h"
#include "tools/fix_progress.h"
#include "tools/quarantine_restore.h"
#include "tools/update_watch.h"
#include "widgets/message_box.h"

#include "app/focus_label.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// Gives English first, then the shipped languages. A non-empty ORVANE_FIT_LANGUAGES keeps only the
// names it lists that are also in that list, trimmed and in the variable's order; unknown names
// are dropped and repeated ones kept. The result can be empty, which initTestCase rejects.
QStringList fitLanguages()
{
    QStringList languages{QStringLiteral("en")};
    languages += language::shipped();
    const QString only = qEnvironmentVariable("ORVANE_FIT_LANGUAGES");
    if (only.isEmpty())
        return languages;
    QStringList chosen;
    for (const QString &lang : only.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (languages.contains(lang.trimmed()))
            chosen.append(lang.trimmed());
    }
    return chosen;
}

// One <message> of a .ts file, with the <name> of the context it sits in.
struct Message
{
    QString context;
    QString source;
    QStringList translations; // one per plural form
};

// The messages of translations/orvane_<lang>.ts; for English, whose file
// holds only the plural forms, the source texts themselves.
QList<Message> readMessages(const QString &lang)
{
    QList<Message> messages;
    // English has no full file of its own, so the German file is read for its contexts and
    // sources, which are the same in every language's file.
    const QString reference = QStringLiteral(ORVANE_SOURCE_DIR "/translations/orvane_%1.ts")
                                  .arg(lang == QLatin1String("en") ? QStringLiteral("de") : lang);
    QFile file(reference);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    // A flat walk over start elements: <name> sets the context for the messages after it, and
    // <message> starts a fresh record that <source> and <translation> fill in.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message{context, QString(), {}};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            QString text;
            // Reads up to the closing </translation>. Plain text is gathered, and each
            // <numerusform> becomes one plural form; readElementText consumes that form's
            // characters, so they never reach `text`.
            while (!(xml.isEndElement() && xml.name() == QLatin1String("translation")) && !xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters() && !xml.isWhitespace())
                    text += xml.text();
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    message.translations.append(xml.readElementText());
            }
            // A translation without plural forms gives one text; an empty translation gives one
            // empty string.
            if (message.translations.isEmpty())
                message.translations.append(text);
            // For English each message, plural or not, is checked as its single source text.
            if (lang == QLatin1String("en"))
                message.translations = QStringList{message.source};
            messages.append(message);
        }
    }
    return messages;
}

// Finds %1 to %9 and %n, sorted so that word order does not matter: "%2 of %1" gives ["%1", "%2"].
// Repeats are kept, so a translation that doubles %1 differs from its source. Only one digit is
// read, so %10 counts as %1.
QStringList placeholders(const QString &text)
{
    QStringList found;
    static const QRegularExpression mark(QStringLiteral("%(\\d|n)"));
    auto it = mark.globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured(0));
    found.sort();
    return found;
}

// A result box title is written in title case: "Drive Not Found".
bool isBoxTitle(const QString &source)
{
    // A title is one line with no closing period and at least two words, and every word of three
    // or more characters starts with a capital. "Drive Not Found" passes; "Drive is ready" fails
    // on "ready", while "is" is skipped for being short.
    if (source.contains(QLatin1Char('\n')) || source.endsWith(QLatin1Char('.')) || !source.contains(QLatin1Char(' ')))
        return false;
    for (const QString &word : source.split(QLatin1Char(' '))) {
        if (word.size() > 2 && !word.at(0).isUpper())
            return false;
    }
    return true;
}

// The box's own texts: the program's name, titles, messages, status and
// startup refusals; the clean-up's are joined and wrapped by code and are
// checked as the code puts them together.
bool isBoxText(const Message &message)
{
    // Any context ending in "Result" except VirusCleanupResult, whose texts cleanUpBoxProblems
    // checks instead.
    return message.context.endsWith(QLatin1String("Result")) && message.context != QLatin1String("VirusCleanupResult");
}

QString withSamples(QString text)
{
    // Fills placeholders with samples so widths are near real use: "%n files on %1" becomes "12
    // files on E:".
    text.replace(QLatin1String("%n"), QLatin1String("12"));
    static const QRegularExpression mark(QStringLiteral("%\\d"));
    return text.replace(mark, QStringLiteral("E:"));
}

// What the result box clips of `title` over `message`.
QStringList boxProblems(const QString &title, const QString &message)
{
    // A mode-1 box is shown so its layout is computed before text_fit reads it, then hidden again.
    CMessageBox box(1, nullptr);
    box.setTexts(title, message);
    box.show();
    const QStringList found = text_fit::problems(&box);
    box.hide();
    return found;
}

// Presses the index-th CFocusLabel, so the page order in pagesShowEveryText must match the order
// findChildren returns them.
void selectPage(Mendoras &window, int index)
{
    QList<CFocusLabel *> items = window.findChildren<CFocusLabel *>();
    QTest::mouseClick(items.at(index), Qt::LeftButton);
}

// The longest of the texts, by the width they take in `label`'s font.
QString widest(const QStringList &texts, const QLabel *label)
{
    // Starting below zero lets the first text win even at zero width. Ties keep the earlier text,
    // and an empty list gives an empty string.
    QString widestText;
    int widestWidth = -1;
    for (const QString &text : texts) {
        const int width = label->fontMetrics().horizontalAdvance(text);
        if (width > widestWidth) {
            widestWidth = width;
            widestText = text;
        }
    }
    return widestText;
}

} // namespace

class TstTranslationFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_machine.isValid());
        // The program's style sheet sets the fonts and padding that the fit checks measure
        // against.
        qApp->setStyleSheet(startup::applicationStyleSheet());
        // Without this check an empty selection would make every data table empty and the run
        // would pass without testing anything.
        QVERIFY2(!fitLanguages().isEmpty(), "ORVANE_FIT_LANGUAGES names no shipped language");
    }

    // Each row switches the language, so English is restored for the next one.
    void cleanup() { language::use(qApp, QStringLiteral("en")); }

    void pagesShowEveryText_data() { languageTable(); }
    void pagesShowEveryText()
    {
        QFETCH(QString, lang);
        language::use(qApp, lang);
        Mendoras window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The fit checks assume the window's fixed logical size at every scale.
        QCOMPARE(window.size(), QSize(660, 500));

        QStringList problems;
        const QStringList pages{QStringLiteral("Write Protection"), QStringLiteral("File Fixing"),
                                QStringLiteral("System Update Management")};
        for (int page = 0; page < pages.size(); ++page) {
            selectPage(window, page);
            fillLongestLines(window, page);
            for (const QString &problem : text_fit::problems(&window))
                problems.append(pages.at(page) + QStringLiteral(": ") + problem);
        }
        // A clipped widget can be reported more than once for the same page.
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The splash (its picture and animation) and each kind of result box
    // with its button ("OK", "View") below the longest title and message.
    void splashAndBoxKindsShowEveryText_data() { languageTable(); }
    void splashAndBoxKindsShowEveryText()
    {
        QFETCH(QString, lang);
        language::use(qApp, lang);
        QStringList problems;
        {
            CSplashWin splash(nullptr);
            splash.show();
            QVERIFY(QTest::qWaitForWindowExposed(&splash));
            problems += text_fit::problems(&splash);
        }
        // Modes 0 to 2 each get the same long title and message, so only the button row differs.
        for (int mode = 0; mode <= 2; ++mode) {
            CMessageBox box(mode, nullptr);
            box.setTexts(QCoreApplication::translate("UpdateResult", "Automatic Updates Still Off"),
                         QCoreApplication::translate("ToolPageResult", "Please click the button below to view."));
            box.show();
            for (const QString &problem : text_fit::problems(&box))
                problems.append(QStringLiteral("box of mode %1: ").arg(mode) + problem);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void resultBoxesHoldEveryText_data() { languageTable(); }
    void resultBoxesHoldEveryText()
    {
        QFETCH(QString, lang);
        language::use(qApp, lang);
        const QList<Message> messages = readMessages(lang);
        // A missing or unreadable .ts file yields no messages and fails here, rather than passing
        // with nothing checked.
        QVERIFY(!messages.isEmpty());

        QStringList problems;
        for (const Message &message : messages) {
            if (!isBoxText(message))
                continue;
            for (const QString &translation : message.translations) {
                const QString text = withSamples(translation);
                const QString where = message.context + QStringLiteral(" \"") + message.source + QStringLiteral("\": ");
                // The box never wraps, so a translation must not add line breaks beyond the
                // English text's.
                if (translation.count(QLatin1Char('\n')) > message.source.count(QLatin1Char('\n')))
                    problems.append(where + QStringLiteral("has more lines than the English"));
                QStringList found;
                if (isBoxTitle(message.source)) {
                    // Above the three lines a message may have.
                    found = boxProblems(text, QStringLiteral("x\nx\nx"));
                } else {
                    // Joined with other one-line texts into three lines.
                    QStringList lines = text.split(QLatin1Char('\n'));
                    // The longest line by character count pads the text to three lines, standing
                    // in for the other one-line texts it is joined with; a text already longer
                    // than three lines is kept whole.
                    const QString longest = *std::max_element(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
                        return a.size() < b.size();
                    });
                    while (lines.size() < 3)
                        lines.append(longest);
                    // Below a title (whose width is checked on its own).
                    found = boxProblems(QStringLiteral("X"), lines.join(QLatin1Char('\n')));
                }
                for (const QString &problem : found)
                    problems.append(where + problem);
            }
        }
        problems += cleanUpBoxProblems();
        problems += updateBoxProblems();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // A page's caption is its record of the state it switches: "Disable"
    // and "Enable" must read differently, or a press would go the wrong way.
    void captionsTellDirectionsApart_data() { languageTable(); }
    void captionsTellDirectionsApart()
    {
        QFETCH(QString, lang);
        language::use(qApp, lang);
        for (const char *page : {"WriteProtectionPage", "UpdatePage"}) {
            const QString disable = QCoreApplication::translate(page, "Disable");
            const QString enable = QCoreApplication::translate(page, "Enable");
            // An empty "Disable" fails, and so does one that differs from "Enable" only in case.
            QVERIFY2(!disable.isEmpty() && disable.compare(enable, Qt::CaseInsensitive) != 0,
                     qPrintable(QStringLiteral("%1: \"%2\" and \"%3\"").arg(QLatin1String(page), disable, enable)));
        }
    }

    void placeholdersKept_data() { languageTable(); }
    void placeholdersKept()
    {
        QFETCH(QString, lang);
        QStringList problems;
        for (const Message &message : readMessages(lang)) {
            for (const QString &translation : message.translations) {
                QStringList wanted = placeholders(message.source);
                // A singular may say "one" in place of %n.
                if (message.translations.size() > 1 && translation == message.translations.first())
                    wanted.removeAll(QStringLiteral("%n"));
                QStringList have = placeholders(translation);
                if (message.translations.size() > 1 && translation == message.translations.first())
                    have.removeAll(QStringLiteral("%n"));
                // Both lists are sorted, so "%1 of %2" and "%2 von %1" match, while a lost or
                // extra placeholder does not.
                if (have != wanted)
                    problems.append(QStringLiteral("%1 \"%2\": has %3, wants %4")
                                        .arg(message.context, message.source, have.join(QLatin1Char(' ')),
                                             wanted.join(QLatin1Char(' '))));
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

private:
    // One row per language, named by its code, so a failure report shows which language broke.
    static void languageTable()
    {
        QTest::addColumn<QString>("lang");
        for (const QString &lang : fitLanguages())
            QTest::newRow(qPrintable(lang)) << lang;
    }

    // The page's lines that change as it works, at their longest.
    static void fillLongestLines(Mendoras &window, int page)
    {
        // Page 1 is File Fixing; its progress line is filled with the widest of its present text
        // and every long progress case.
        if (page == 1) {
            auto *progress = window.findChild<QLabel *>(QStringLiteral("progressLine"));
            QStringList texts{progress->text()};
            for (const fix_progress::Progress &p : longProgress())
                texts.append(fix_progress::progressText(p, 59 * 60 * 1000 + 59 * 1000));
            // Every label named progressLine is filled if it or its parent would show in the
            // window, and is then shown.
            const auto lines = window.findChildren<QLabel *>(QStringLiteral("progressLine"));
            for (QLabel *line : lines) {
                if (line->isVisibleTo(&window) || line->parentWidget()->isVisibleTo(&window)) {
                    line->setText(widest(texts, line));
                    line->show();
                }
            }
        }
        if (page == 2) {
            const QList<update_status::Layers> cases = statusCases();
            // Each of the three status rows takes the widest text any case gives for that row;
            // value(i) returns an empty entry when a case has fewer rows.
            for (int i = 0; i < 3; ++i) {
                auto *text = window.findChild<QLabel *>(QStringLiteral("statusText%1").arg(i));
                auto *mark = window.findChild<QLabel *>(QStringLiteral("statusMark%1").arg(i));
                QStringList texts;
                for (const update_status::Layers &layers : cases)
                    texts.append(update_watch::statusLines(layers).value(i).text);
                text->setText(widest(texts, text));
                // The mark gets whichever of "Done" and "Not done" is wider in its own font.
                mark->setText(widest({QCoreApplication::translate("UpdatePage", "Done"),
                                      QCoreApplication::translate("UpdatePage", "Not done")},
                                     mark));
            }
            // The list is forced visible so its rows are measured even when the page would hide
            // it.
            window.findChild<QWidget *>(QStringLiteral("updateStatusList"))->show();
            auto *reversal = window.findChild<QLabel *>(QStringLiteral("reversalLine"));
            using update_watch::Layer;
            // All four layers are named, giving the longest reversal line.
            reversal->setText(update_watch::reversalLine({Layer::Service, Layer::StartType, Layer::Policy, Layer::Medic}));
            reversal->show();
        }
    }

    // Fields carry over from case to case: the ShowFiles and RestoreMarks cases keep the last disk
    // check phase set above.
    static QList<fix_progress::Progress> longProgress()
    {
        QList<fix_progress::Progress> all;
        fix_progress::Progress p;
        // Disk check at stage 3 of 5, at 100 percent.
        p.diskCheck.stage = 3;
        p.diskCheck.stages = 5;
        p.diskCheck.percent = 100;
        all.append(p);
        // The reading is reset so the phase cases show no stage counts.
        p.diskCheck = fix_progress::DiskCheckReading();
        for (const char *phase : {"files and folders", "free space"}) {
            p.diskCheck.phase = QCoreApplication::translate("FileFixingProgress", phase);
            p.diskCheck.percent = 100;
            all.append(p);
        }
        p.step = fix_progress::Step::ShowFiles;
        // One and 1234 refused entries cover the singular form and a four-digit plural.
        p.refusedEntries = 1;
        all.append(p);
        p.refusedEntries = 1234;
        all.append(p);
        p.step = fix_progress::Step::RestoreMarks;
        p.marksDone = 1234;
        p.marksTotal = 1234;
        all.append(p);
        return all;
    }

    static QList<update_status::Layers> statusCases()
    {
        QList<update_status::Layers> all;
        // Eight service states by six start types (-1 to 4), each in two medic variants: 96 cases.
        for (int state = 0; state <= 7; ++state) {
            for (int start = -1; start <= 4; ++start) {
                update_status::Layers layers;
                layers.serviceState = state;
                layers.serviceStartType = start;
                layers.medicPresent = true;
                layers.medicStartType = start;
                // Start type 4 pairs with medic value 4 and noAutoUpdate 1; every other start type
                // pairs with value 3 and -1.
                layers.medicStartValue = start == 4 ? 4 : 3;
                layers.noAutoUpdate = start == 4 ? 1 : -1;
                all.append(layers);
                // The second variant sets the medic value to 4 and has no medic when the state is
                // 0.
                layers.medicStartValue = 4;
                layers.medicPresent = state != 0;
                all.append(layers);
            }
        }
        return all;
    }

    // The update page's boxes, whose list of what did not take is wrapped
    // by the code: every way a switch can end.
    static QStringList updateBoxProblems()
    {
        using update_switch::Outcome;
        QStringList problems;
        for (const auto direction : {update_switch::Direction::SwitchOff, update_switch::Direction::SwitchOn}) {
            // Bit 0 of `parts` says whether the running state reached the direction's goal, bit 1
            // whether the start type was set, and bit 2 whether the policy was written. Two
            // directions by 8 part mixes by 3 medic verdicts give 48 outcomes.
            for (int parts = 0; parts < 8; ++parts) {
                for (const auto medic : {Outcome::Medic::NotJudged, Outcome::Medic::StopsAtRestart, Outcome::Medic::MaySwitchBack}) {
                    Outcome outcome;
                    outcome.ran = true;
                    outcome.direction = direction;
                    const bool on = direction == update_switch::Direction::SwitchOn;
                    outcome.runningAfter = (parts & 1) ? on : !on;
                    outcome.startTypeSet = parts & 2;
                    outcome.policyWritten = parts & 4;
                    outcome.medic = medic;
                    const update_result::Box box = update_result::box(outcome);
                    // More than two line breaks means more than three lines, which the box cannot
                    // hold.
                    if (box.message.count(QLatin1Char('\n')) > 2)
                        problems.append(QStringLiteral("update box \"%1\": more than three lines").arg(box.message));
                    for (const QString &problem : boxProblems(box.title, box.message))
                        problems.append(QStringLiteral("update box: ") + problem);
                }
            }
        }
        problems.removeDuplicates();
        return problems;
    }

    // The clean-up's sentences as the code joins and wraps them.
    static QStringList cleanUpBoxProblems()
    {
        using namespace virus_cleanup;
        QStringList messages;
        // `many` gives plural forms (12 shortcuts, 3 scripts, 2 programs, 1 autorun); `one` keeps
        // a single shortcut for the singular.
        Result many;
        many.status = Status::Moved;
        many.shortcuts = 12;
        many.scripts = 3;
        many.programs = 2;
        many.autoruns = 1;
        Result one = many;
        one.scripts = one.programs = one.autoruns = 0;
        one.shortcuts = 1;
        for (Result result : {many, one}) {
            messages.append(doneMessage(result, true));
            // A folder name ending in a no-break space gives each result a second message, one
            // that names a blank folder.
            result.blankFolder = QStringLiteral("E:\\\u00a0");
            messages.append(doneMessage(result, true));
        }
        RestoreResult restore;
        restore.status = RestoreStatus::Restored;
        // Twelve restored paths, then twelve long occupied paths, make the longest restore lists
        // the code must wrap.
        restore.restored = QVector<QString>(12, QStringLiteral("E:\\a")).toList();
        messages.append(restoreMessage(restore));
        restore.status = RestoreStatus::NotWritten;
        messages.append(restoreMessage(restore));
        restore.status = RestoreStatus::Occupied;
        restore.occupied = QVector<QString>(12, QStringLiteral("E:\\Photos\\Holiday 2026\\IMG_0001.JPG")).toList();
        messages.append(restoreMessage(restore));
        restore.status = RestoreStatus::Damaged;
        messages.append(restoreMessage(restore));
        // The two failure lines, read-only drive and not all moved, each measured on their own.
        for (Status status : {Status::DriveReadOnly, Status::NotAllMoved}) {
            Result failed;
            failed.status = status;
            messages.append(failureLine(failed));
        }
        // Every clean-up message is measured below this one title.
        const QString title = QCoreApplication::translate("VirusCleanupResult", "Restore Not Completed");
        QStringList problems;
        for (const QString &message : messages) {
            if (message.count(QLatin1Char('\n')) > 2)
                problems.append(QStringLiteral("clean-up \"%1\": more than three lines").arg(message));
            for (const QString &problem : boxProblems(title, message))
                problems.append(QStringLiteral("clean-up: ") + problem);
        }
        return problems;
    }

    // Checked in initTestCase before any page or box is built.
    MachineFixture m_machine;
};

int main(int argc, char *argv[])
{
    // Runs before the QApplication exists, so the scale CTest sets applies to every window in the
    // run.
    startup::enableHighDpiScaling();
    QApplication app(argc, argv);
    // Font substitution needs the application object, so it comes after it is created and before
    // any widget is built.
    platform::substituteSystemFonts();
    TstTranslationFit suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_translation_fit.moc"
