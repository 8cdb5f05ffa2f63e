#include "widgets/interface_thread.h"
#include "widgets/wait_button.h"

#include <QAtomicInt>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#ifdef ORVANE_HAVE_QPA
#include <qpa/qwindowsysteminterface.h>
#endif

namespace {

// Frame i of the test animation is a small image whose red value is 10 * i.
int frameShown(const QPushButton &button)
{
    if (button.icon().isNull())
        return -1;
    const QImage image = button.icon().pixmap(QSize(4, 4)).toImage();
    if (image.isNull())
        return -1;
    return qRed(image.pixel(0, 0)) / 10;
}

void tick(CWaitButton &button)
{
    QVERIFY(QMetaObject::invokeMethod(&button, "slotChangeImage"));
}

// What one operation does on the worker thread, controlled by the test.
struct Operation
{
    QAtomicInt runs = 0;
    QThread *thread = nullptr;
    QSemaphore mayEnd;
    bool waitForTest = false;
    QString taken;          // copied from a widget by the prepare function
    QString seenByWorker;
    QPointer<QLabel> progress;

    static int run(void *argument)
    {
        auto *op = static_cast<Operation *>(argument);
        op->runs.fetchAndAddOrdered(1);
        op->thread = QThread::currentThread();
        op->seenByWorker = op->taken;
        if (op->progress) {
            QPointer<QLabel> label = op->progress;
            PostToInterfaceThread(label, [label] {
                if (label)
                    label->setText(QStringLiteral("Operation is in progress."));
            });
        }
        if (op->waitForTest)
            op->mayEnd.acquire();
        return 0;
    }
};

// A pointer movement with the left button held, as the window system
// delivers it while a press is dragged.
void dragTo(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

QLineEdit *g_source = nullptr;
QThread *g_prepareThread = nullptr;

void takeInputs(void *argument)
{
    g_prepareThread = QThread::currentThread();
    static_cast<Operation *>(argument)->taken = g_source ? g_source->text() : QString();
}

} // namespace

class TestWaitButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void framesRunInOrderAndWrap();
    void missingFrameGivesEmptyIconAndGoesOn();
    void secondOperationStartsAtFrameZero();
    void shortOperationEndsEnabledWithoutIcon();
    void sigReleasedOnceAfterEnabling();
    void workerIsRestartedForEveryOperation();
    void nullOperationStillReleases();
    void releaseWithoutOperationDoesNothing();
    void onlyACompletedClickStarts_data();
    void onlyACompletedClickStarts();
    void spaceBarStartsNothing();
    void userInputIsHeldBackWhileWaiting();
    void prepareTakesWidgetValuesOnInterfaceThread();
    void progressIsPostedToInterfaceThread();
    void postedCallIsDroppedWithItsContext();
    void setRunFunctionReplacesTheOperation();

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
};

void TestWaitButton::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("res/loading")));
    for (int i = 0; i < 24; ++i) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(qRgb(10 * i + 5, 0, 0));
        QVERIFY(image.save(m_dir.filePath(QStringLiteral("res/loading/loading%1.png").arg(i, 2, 10, QLatin1Char('0')))));
    }
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestWaitButton::cleanupTestCase()
{
    QDir::setCurrent(m_previousDir);
}

void TestWaitButton::framesRunInOrderAndWrap()
{
    CWaitButton button(QStringLiteral("Fix"), nullptr);
    QCOMPARE(frameShown(button), -1);
    for (int i = 0; i < 24; ++i) {
        tick(button);
        QCOMPARE(frameShown(button), i);
    }
    tick(button);
    QCOMPARE(frameShown(button), 0);
    tick(button);
    QCOMPARE(frameShown(button), 1);
}

void TestWaitButton::missingFrameGivesEmptyIconAndGoesOn()
{
    CWaitButton button(QStringLiteral("Fix"), nullptr);
    const QString third = QStringLiteral("res/loading/loading02.png");
    const QString moved = QStringLiteral("res/loading/moved.png");
    QVERIFY(QFile::rename(third, moved));
    tick(button);
    tick(button);
    QCOMPARE(frameShown(button), 1);
    tick(button);
    QCOMPARE(frameShown(button), -1);
    tick(button);
    QCOMPARE(frameShown(button), 3);
    QVERIFY(QFile::rename(moved, third));
}

void TestWaitButton::secondOperationStartsAtFrameZero()
{
    CWaitButton button(QStringLiteral("Fix"), nullptr);
    Operation op;
    op.waitForTest = true;
    button.setRunFunction(&Operation::run, &op);

    // Move the animation on while the first operation runs, then let it end.
    // The checks come after the click, so a failure cannot leave the
    // operation waiting.
    int frameDuringFirst = -2;
    QTimer::singleShot(0, &button, [&] {
        for (int i = 0; i < 7; ++i)
            tick(button);
        frameDuringFirst = frameShown(button);
        op.mayEnd.release();
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(op.runs.loadAcquire(), 1);
    QCOMPARE(frameDuringFirst, 6);
    QCOMPARE(frameShown(button), -1);

    // The first tick of the next operation shows frame 00 again.
    int frameDuringSecond = -2;
    QTimer::singleShot(0, &button, [&] {
        tick(button);
        frameDuringSecond = frameShown(button);
        op.mayEnd.release();
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(op.runs.loadAcquire(), 2);
    QCOMPARE(frameDuringSecond, 0);
}

void TestWaitButton::shortOperationEndsEnabledWithoutIcon()
{
    CWaitButton button(QStringLiteral("Fix"), nullptr);
    Operation op;
    button.setRunFunction(&Operation::run, &op);
    QSignalSpy released(&button, SIGNAL(sigReleased()));

    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(op.runs.loadAcquire(), 1);
    QCOMPARE(released.count(), 1);
    QVERIFY(button.isEnabled());
    QVERIFY(button.icon().isNull());
}

void TestWaitButton::sigReleasedOnceAfterEnabling()
{
    CWaitButton button(QStringLiteral("Disable"), nullptr);
    Operation op;
    op.waitForTest = true;
    button.setRunFunction(&Operation::run, &op);

    int releases = 0;
    bool enabledWhenReleased = false;
    connect(&button, &CWaitButton::sigReleased, this, [&] {
        ++releases;
        enabledWhenReleased = button.isEnabled();
    });
    bool disabledWhileRunning = false;
    QTimer::singleShot(0, &button, [&] {
        disabledWhileRunning = !button.isEnabled();
        op.mayEnd.release();
    });

    QTest::mouseClick(&button, Qt::LeftButton);

    QVERIFY(disabledWhileRunning);
    QCOMPARE(releases, 1);
    QVERIFY(enabledWhenReleased);
}

void TestWaitButton::workerIsRestartedForEveryOperation()
{
    CWaitButton button(QStringLiteral("Fix"), nullptr);
    Operation op;
    button.setRunFunction(&Operation::run, &op);
    QSignalSpy released(&button, SIGNAL(sigReleased()));

    for (int i = 1; i <= 3; ++i) {
        op.thread = nullptr;
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(op.runs.loadAcquire(), i);
        QVERIFY(op.thread && op.thread != QThread::currentThread());
    }
    QCOMPARE(released.count(), 3);
}

void TestWaitButton::nullOperationStillReleases()
{
    CWaitButton button(QStringLiteral("Fix"), nullptr);
    button.setRunFunction(nullptr, nullptr);
    QSignalSpy released(&button, SIGNAL(sigReleased()));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(released.count(), 1);
    QVERIFY(button.isEnabled());
}

void TestWaitButton::releaseWithoutOperationDoesNothing()
{
    // Nothing could ever end the wait, so the release is ignored.
    CWaitButton button(QStringLiteral("Fix"), nullptr);
    QSignalSpy released(&button, SIGNAL(sigReleased()));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(released.count(), 0);
    QVERIFY(button.isEnabled());
}

// What the mouse does, step by step: "press", "release" (left button)
// and "drag" at "in" (the button's middle) or "out" (beside it), or
// "rightpress" and "rightrelease".
void TestWaitButton::onlyACompletedClickStarts_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("runs");

    QTest::newRow("press and release inside") << QStringList{"press in", "release in"} << 1;
    QTest::newRow("press dragged off, released outside")
        << QStringList{"press in", "drag out", "release out"} << 0;
    QTest::newRow("press, released outside without a move") << QStringList{"press in", "release out"} << 0;
    QTest::newRow("press dragged off and back, released inside")
        << QStringList{"press in", "drag out", "drag in", "release in"} << 1;
    QTest::newRow("release without a press") << QStringList{"release in"} << 0;
    QTest::newRow("release inside after a press outside") << QStringList{"press out", "drag in", "release in"} << 0;
    QTest::newRow("right button click") << QStringList{"rightpress in", "rightrelease in"} << 0;
    QTest::newRow("two releases after one press") << QStringList{"press in", "release in", "release in"} << 1;
}

void TestWaitButton::onlyACompletedClickStarts()
{
    QFETCH(QStringList, steps);
    QFETCH(int, runs);

    CWaitButton button(QStringLiteral("Enable"), nullptr);
    button.resize(120, 40);
    Operation op;
    button.setRunFunction(&Operation::run, &op);
    QSignalSpy released(&button, SIGNAL(sigReleased()));

    for (const QString &step : steps) {
        const QString action = step.section(QLatin1Char(' '), 0, 0);
        const QPoint pos = step.endsWith(QLatin1String(" in")) ? button.rect().center() : QPoint(-30, -30);
        if (action == QLatin1String("press"))
            QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, pos);
        else if (action == QLatin1String("release"))
            QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, pos);
        else if (action == QLatin1String("drag"))
            dragTo(&button, pos);
        else if (action == QLatin1String("rightpress"))
            QTest::mousePress(&button, Qt::RightButton, Qt::NoModifier, pos);
        else if (action == QLatin1String("rightrelease"))
            QTest::mouseRelease(&button, Qt::RightButton, Qt::NoModifier, pos);
        else
            QFAIL(qPrintable(step));
    }

    QCOMPARE(op.runs.loadAcquire(), runs);
    QCOMPARE(released.count(), runs);
    QVERIFY(button.isEnabled());
    QVERIFY(!button.isDown());
}

void TestWaitButton::spaceBarStartsNothing()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new CWaitButton(QStringLiteral("Fix"), nullptr);
    layout->addWidget(button);
    Operation op;
    button->setRunFunction(&Operation::run, &op);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setFocus();
    QSignalSpy released(button, SIGNAL(sigReleased()));

    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    QCoreApplication::processEvents();

    QCOMPARE(op.runs.loadAcquire(), 0);
    QCOMPARE(released.count(), 0);
    QVERIFY(button->isEnabled());
}

void TestWaitButton::userInputIsHeldBackWhileWaiting()
{
#ifndef ORVANE_HAVE_QPA
    QSKIP("needs Qt's window system interface (qtbase5-private-dev)");
#else
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QPushButton(QStringLiteral("Other"), nullptr);
    auto *edit = new QLineEdit(nullptr);
    auto *button = new CWaitButton(QStringLiteral("Fix"), nullptr);
    layout->addWidget(other);
    layout->addWidget(edit);
    layout->addWidget(button);
    Operation op;
    op.waitForTest = true;
    button->setRunFunction(&Operation::run, &op);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QSignalSpy otherClicks(other, SIGNAL(clicked()));

    QWindow *handle = window.windowHandle();
    const QPoint onOther = other->mapTo(&window, other->rect().center());
    const QPoint global = window.mapToGlobal(onOther);
    int passesLeft = 5;
    bool paintsAndTimersRan = false;
    int clicksDuringWait = -1;
    QString textDuringWait;
    std::function<void()> pass = [&] {
        if (--passesLeft > 0) {
            QTimer::singleShot(0, button, pass);
            return;
        }
        paintsAndTimersRan = true;
        clicksDuringWait = otherClicks.count();
        textDuringWait = edit->text();
        op.mayEnd.release();
    };
    QTimer::singleShot(0, button, [&] {
        // Queued as the window system queues input: the wait loop's passes
        // must leave them alone.
        using WSI = QWindowSystemInterface;
        WSI::handleMouseEvent<WSI::AsynchronousDelivery>(handle, onOther, global, Qt::LeftButton, Qt::LeftButton,
                                                         QEvent::MouseButtonPress);
        WSI::handleMouseEvent<WSI::AsynchronousDelivery>(handle, onOther, global, Qt::NoButton, Qt::LeftButton,
                                                         QEvent::MouseButtonRelease);
        WSI::handleKeyEvent<WSI::AsynchronousDelivery>(handle, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                                                       QStringLiteral("a"));
        WSI::handleKeyEvent<WSI::AsynchronousDelivery>(handle, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier,
                                                       QStringLiteral("a"));
        pass();
    });

    QTest::mouseClick(button, Qt::LeftButton);

    QVERIFY(paintsAndTimersRan);
    QCOMPARE(clicksDuringWait, 0);
    QCOMPARE(textDuringWait, QString());
#endif
}

void TestWaitButton::prepareTakesWidgetValuesOnInterfaceThread()
{
    QLineEdit source;
    source.setText(QStringLiteral("DATA (E:)"));
    g_source = &source;
    g_prepareThread = nullptr;

    CWaitButton button(QStringLiteral("Disable"), nullptr);
    Operation op;
    button.setRunFunction(&Operation::run, &op);
    button.setPrepareFunction(&takeInputs);
    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(g_prepareThread, QThread::currentThread());
    QCOMPARE(op.seenByWorker, QStringLiteral("DATA (E:)"));

    source.setText(QStringLiteral("SDCARD (F:)"));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(op.seenByWorker, QStringLiteral("SDCARD (F:)"));
    g_source = nullptr;
}

void TestWaitButton::progressIsPostedToInterfaceThread()
{
    QLabel progress;
    CWaitButton button(QStringLiteral("Fix"), nullptr);
    Operation op;
    op.progress = &progress;
    button.setRunFunction(&Operation::run, &op);

    QString textWhenReleased;
    connect(&button, &CWaitButton::sigReleased, this, [&] { textWhenReleased = progress.text(); });
    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(textWhenReleased, QStringLiteral("Operation is in progress."));
}

void TestWaitButton::postedCallIsDroppedWithItsContext()
{
    bool called = false;
    auto *context = new QObject;
    PostToInterfaceThread(context, [&] { called = true; });
    delete context;
    QCoreApplication::processEvents();
    QVERIFY(!called);

    QObject kept;
    PostToInterfaceThread(&kept, [&] { called = true; });
    QVERIFY(!called); // later, not at once
    QTRY_VERIFY(called);
}

void TestWaitButton::setRunFunctionReplacesTheOperation()
{
    CWaitButton button(QStringLiteral("Fix"), nullptr);
    Operation first;
    Operation second;
    button.setRunFunction(&Operation::run, &first);
    QTest::mouseClick(&button, Qt::LeftButton);
    button.setRunFunction(&Operation::run, &second);
    QSignalSpy released(&button, SIGNAL(sigReleased()));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(first.runs.loadAcquire(), 1);
    QCOMPARE(second.runs.loadAcquire(), 1);
    QCOMPARE(released.count(), 1);
}

QTEST_MAIN(TestWaitButton)
#include "tst_wait_button.moc"
