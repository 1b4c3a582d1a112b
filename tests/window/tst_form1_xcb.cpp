#include "form1_fixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <vector>

using fixture::find;

// Real input from the X server, sent by xdotool, while the Uout list fills.
// The fill is slowed down by a timer of the test that pauses a few
// milliseconds each time the fill lets pending events run, so that it lasts
// about a second; nothing of the program is changed for it.
class TestForm1Xcb : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void inputDuringAFill_data();
    void inputDuringAFill();
    void heldInputNeedsNoFurtherWake();

private:
    QPoint centreOf(const char* control) const;
    void xdotool(const QStringList& arguments, bool untilSent = false);
    void sendCloseRequest();
    bool filling() const;

    std::unique_ptr<Form1> form_;
    std::unique_ptr<fixture::Watchdog> watchdog_;
    QString xdotoolPath_;
    // Destroying a QProcess kills a program that still runs, so each xdotool process is kept here
    // until cleanup() has waited for it.
    std::vector<std::unique_ptr<QProcess>> running_;
};

void TestForm1Xcb::initTestCase()
{
    // A skip in initTestCase() skips the whole class, so the tests may rely on an X11 connection
    // and on a non-empty xdotoolPath_.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run through run_under_xvfb.sh)");
    xdotoolPath_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotoolPath_.isEmpty())
        QSKIP("xdotool is not installed");
    fixture::prepareApplication();
}

void TestForm1Xcb::init()
{
    watchdog_ = std::make_unique<fixture::Watchdog>();
    form_ = fixture::startForm();
    QVERIFY(form_);
    // xdotool sends keys to the window that has the focus, so the form must be active before a
    // test presses Escape.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestForm1Xcb::cleanup()
{
    for (const auto& process : running_)
        process->waitForFinished(5000);
    running_.clear();
    QVERIFY2(fixture::endForm(form_, watchdog_), "a message box appeared that the test did not expect");
}

QPoint TestForm1Xcb::centreOf(const char* control) const
{
    const QWidget* widget = find(*form_, control);
    // Qt's global coordinates equal the pixels xdotool expects only at a device pixel ratio of 1.
    return widget->mapToGlobal(widget->rect().center());
}

// Until sent: xdotool has handed its input to the X server. On a busy
// machine its start alone may take longer than a fill.
void TestForm1Xcb::xdotool(const QStringList& arguments, bool untilSent)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(xdotoolPath_, arguments);
    if (untilSent)
        process->waitForFinished(30000);
    running_.push_back(std::move(process));
}

// What a window manager sends when the user closes the window.
void TestForm1Xcb::sendCloseRequest()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* const connection = x11->connection();
    const auto atom = [connection](const char* name) {
        // Each lookup is a round trip to the server. The 0 lets the server create an unknown name;
        // the reply belongs to the caller and must be freed, and a missing one gives
        // XCB_ATOM_NONE.
        const auto cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    };
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(form_->winId());
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window, here this same program, so it arrives through the connection like real input.
    xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    // xcb buffers requests; without the flush the event would leave only when something else
    // flushed the connection.
    xcb_flush(connection);
}

// While a fill runs no entry of Uout is chosen.
bool TestForm1Xcb::filling() const
{
    const auto* uout = find<QComboBox>(*form_, "Uout");
    return uout->count() > 0 && uout->currentIndex() < 0;
}

void TestForm1Xcb::inputDuringAFill_data()
{
    QTest::addColumn<QString>("action"); // option buttons clicked, "wheel" on Uout, Reset, "Esc" or "close"
    QTest::addColumn<bool>("ends");
    QTest::addColumn<std::string>("ub");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("uoutText");
    QTest::addColumn<QString>("rrText");
    QTest::addColumn<bool>("command1Default");
    QTest::addColumn<QString>("voltageOption");
    // Every fill ran whole before the next one emptied the list.
    QTest::addColumn<QList<int>>("countsAtClear");

    const QList<int> oneFill{321};
    QTest::newRow("click on 7905") << "Option16" << false << std::string("5") << 351 << "5,0"
                                   << "100" << false << "Option16" << QList<int>{321, 281};
    QTest::newRow("clicks on 7905 and then 7910") << "Option16+Option20" << false << std::string("10") << 301 << "10,0"
                                                  << "100" << false << "Option20" << QList<int>{321, 281, 351};
    QTest::newRow("wheel on Uout") << "wheel" << false << std::string("12") << 281 << "12,1"
                                   << "100" << true << "Option6" << oneFill;
    QTest::newRow("click on Reset") << "Command4" << false << std::string("12") << 281 << "12,0" << QString() << false
                                    << "Option6" << oneFill;
    QTest::newRow("Esc") << "Esc" << true << std::string("12") << 281 << "12,0"
                         << "100" << false << "Option6" << oneFill;
    QTest::newRow("close request") << "close" << true << std::string("12") << 281 << "12,0"
                                   << "100" << false << "Option6" << oneFill;
}

// A click on "7812" starts a fill; an action sent while it runs is not acted
// on during the fill, and takes effect at once when the fill has ended,
// with no further input to wake the program.
void TestForm1Xcb::inputDuringAFill()
{
    QFETCH(QString, action);
    QFETCH(bool, ends);
    QFETCH(std::string, ub);
    QFETCH(int, entries);
    QFETCH(QString, uoutText);
    QFETCH(QString, rrText);
    QFETCH(bool, command1Default);
    QFETCH(QString, voltageOption);
    QFETCH(QList<int>, countsAtClear);

    QVERIFY(fixture::pick(find<QComboBox>(*form_, "RR"), "100"));
    auto* const uout = find<QComboBox>(*form_, "Uout");
    QElapsedTimer clock;
    clock.start();

    std::optional<qint64> fillEnded;
    std::optional<qint64> actionSent;
    std::optional<qint64> tookEffect;
    int entriesWhenSent = 0;
    QStringList actedDuringFill;
    QList<int> cleared;
    connect(uout->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [&] { cleared << uout->count(); });
    QTimer slowFill;
    slowFill.setInterval(0);
    connect(uout->model(), &QAbstractItemModel::rowsInserted, this, [&] {
        if (!fillEnded && uout->itemText(uout->count() - 1) == QLatin1String("40,0")) {
            fillEnded = clock.elapsed();
            // Nothing of the test may wake the program once the fill is over.
            slowFill.stop();
        }
    });

    // A signal of the action's own road, raised just before its reaction starts.
    QEventLoop loop;
    const auto effect = [&] {
        if (!tookEffect)
            tookEffect = clock.elapsed();
        loop.quit();
    };
    const QStringList targets = action.split(QLatin1Char('+'));
    if (action.startsWith(QLatin1String("Option")))
        connect(find<QRadioButton>(*form_, qPrintable(targets.first())), &QAbstractButton::toggled, this, effect);
    else if (action == QLatin1String("wheel"))
        connect(uout, &QComboBox::activated, this, effect);
    else if (action == QLatin1String("Command4"))
        connect(find<QPushButton>(*form_, "Command4"), &QAbstractButton::clicked, this, effect);
    else
        connect(form_.get(), &Form1::ended, this, effect);

    connect(&slowFill, &QTimer::timeout, this, [&] {
        if (!filling())
            return;
        QThread::msleep(4);
        if (form_->Hidden().Ub != "12" || uout->count() < 40)
            return;
        if (!actionSent) {
            entriesWhenSent = uout->count();
            // The fill waits meanwhile, as it would for a slow machine.
            if (action == QLatin1String("close")) {
                sendCloseRequest();
            } else if (action == QLatin1String("Esc")) {
                xdotool({"key", "Escape"}, true);
            } else if (action == QLatin1String("wheel")) {
                const QPoint at = centreOf("Uout");
                xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "5"}, true);
            } else {
                QStringList arguments;
                for (const QString& target : targets) {
                    const QPoint at = centreOf(qPrintable(target));
                    arguments << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "click"
                              << "1";
                }
                xdotool(arguments, true);
            }
            actionSent = clock.elapsed();
        }
        if (find<QRadioButton>(*form_, "Option16")->isChecked())
            actedDuringFill << QStringLiteral("voltage type at %1").arg(uout->count());
        if (uout->currentIndex() >= 0 || find<QPushButton>(*form_, "Command1")->isDefault())
            actedDuringFill << QStringLiteral("Uout pick at %1").arg(uout->count());
        if (find<QComboBox>(*form_, "RR")->currentIndex() < 0)
            actedDuringFill << QStringLiteral("Reset at %1").arg(uout->count());
        if (!form_->isVisible())
            actedDuringFill << QStringLiteral("end at %1").arg(uout->count());
    });
    slowFill.start();

    const QPoint option6 = centreOf("Option6");
    xdotool({"mousemove", QString::number(option6.x()), QString::number(option6.y()), "click", "1"});
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    watchdog_->Pause();
    loop.exec();
    watchdog_->Resume();
    slowFill.stop();

    QVERIFY2(actionSent, "the fill of 7812 did not start");
    QVERIFY(fillEnded);
    QVERIFY2(tookEffect, "the action never took effect");
    qInfo("fill of 7812: action sent at entry %d, %lld ms before the fill ended; took effect %lld ms after it",
          entriesWhenSent, *fillEnded - *actionSent, *tookEffect - *fillEnded);
    QCOMPARE(actedDuringFill, QStringList());
    // The action came well inside the fill and ran only after it, promptly.
    QVERIFY(*fillEnded - *actionSent > 300);
    QVERIFY(*tookEffect >= *fillEnded);
    QVERIFY2(*tookEffect - *fillEnded < 100, "held input waited for something else to wake the program");
    // A second voltage type's fill may still be running.
    QTRY_COMPARE(cleared, countsAtClear);
    QTRY_COMPARE(uout->currentText(), uoutText);
    QCOMPARE(form_->Hidden().Ub, ub);
    QCOMPARE(uout->count(), entries);
    QCOMPARE(find<QComboBox>(*form_, "RR")->currentText(), rrText);
    QCOMPARE(find<QPushButton>(*form_, "Command1")->isDefault(), command1Default);
    QVERIFY(find<QRadioButton>(*form_, qPrintable(voltageOption))->isChecked());
    QCOMPARE(form_->isVisible(), !ends);
}

// The glib event loop may sleep on input that was held back while a
// reaction let pending events run, until something else wakes it. Here the
// reaction changes nothing on the screen, so no repaint wakes the loop.
void TestForm1Xcb::heldInputNeedsNoFurtherWake()
{
    form_.reset();
    QWidget window;
    window.setGeometry(0, 0, 300, 100);
    QPushButton start(QStringLiteral("start"), &window);
    start.setGeometry(0, 0, 100, 50);
    QPushButton held(QStringLiteral("held"), &window);
    held.setGeometry(150, 0, 100, 50);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    window::Reactions reactions(window);
    QElapsedTimer clock;
    clock.start();
    std::optional<qint64> ended;
    std::optional<qint64> heldRan;
    bool sent = false;
    QEventLoop loop;
    connect(&start, &QPushButton::clicked, this, [&] {
        reactions.Run([&] {
            for (int i = 0; i < 150; ++i) {
                QThread::msleep(4);
                if (i == 20 && !sent) {
                    sent = true;
                    const QPoint at = held.mapToGlobal(held.rect().center());
                    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}, true);
                }
                reactions.HandlePendingEvents();
            }
            ended = clock.elapsed();
        });
    });
    connect(&held, &QPushButton::clicked, this, [&] {
        heldRan = clock.elapsed();
        loop.quit();
    });

    const QPoint at = start.mapToGlobal(start.rect().center());
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    watchdog_->Pause();
    loop.exec();
    watchdog_->Resume();

    QVERIFY(ended);
    QVERIFY(heldRan);
    QVERIFY(*heldRan >= *ended);
    qInfo("held click ran %lld ms after the reaction ended", *heldRan - *ended);
    QVERIFY(*heldRan - *ended < 100);
}

// The class with Q_OBJECT stands in a .cpp file, so moc's output has to be included after it, or
// its meta-object would be missing at link time.
QTEST_MAIN(TestForm1Xcb)
#include "tst_form1_xcb.moc"
