#include "x_client.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The program under a window manager (openbox, on the test's private X
// server), watched from outside: where its frame stands, what the window
// manager lets the user do with it, and that its close button ends it.
class TestWindowManager : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void framedCentredWithCaptionAndIcon();
    void largerThanTheScreenAtScaleTwo();
    void sizeStaysFixed_data();
    void sizeStaysFixed();
    void closeEndsTheProgram_data();
    void closeEndsTheProgram();

private:
    struct Shown {
        xcb_window_t window = XCB_WINDOW_NONE;
        QRect firstPlace; // the client area when the window was first seen mapped
    };
    Shown start(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    QMargins frameExtents(xcb_window_t window) const;
    QRect frameOf(xcb_window_t window) const;
    QRect workArea() const;
    xcb_window_t createResizableWindow();
    void xdotool(const QStringList& arguments);
    void act(const QString& action, xcb_window_t window);

    std::unique_ptr<xclient::Connection> x_;
    std::unique_ptr<QProcess> windowManager_;
    std::unique_ptr<QProcess> program_;
    QTemporaryDir configuration_;
    QString xdotoolPath_;
};

void TestWindowManager::initTestCase()
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb"))
        QSKIP("needs an X server (run through run_under_xvfb.sh)");
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    xdotoolPath_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (openbox.isEmpty() || xdotoolPath_.isEmpty())
        QSKIP("openbox or xdotool is not installed");
    x_ = std::make_unique<xclient::Connection>();
    QVERIFY(x_->ok());
    QVERIFY(x_->cardinals(x_->root(), "_NET_SUPPORTING_WM_CHECK").isEmpty());

    // Its own configuration folder: the defaults, whatever the user has.
    QVERIFY(configuration_.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configuration_.path());
    windowManager_ = std::make_unique<QProcess>();
    windowManager_->setProcessEnvironment(environment);
    windowManager_->setStandardOutputFile(QProcess::nullDevice());
    windowManager_->setStandardErrorFile(QProcess::nullDevice());
    windowManager_->start(openbox, {QStringLiteral("--sm-disable")});
    QVERIFY(windowManager_->waitForStarted(30000));
    QVERIFY2(
        xclient::waitFor([this] { return !x_->cardinals(x_->root(), "_NET_SUPPORTING_WM_CHECK").isEmpty(); }, 30000),
        "openbox did not take over the screen");
    QVERIFY(xclient::waitFor([this] { return x_->cardinals(x_->root(), "_NET_WORKAREA").size() >= 4; }, 30000));
}

void TestWindowManager::cleanupTestCase()
{
    if (windowManager_)
        xclient::endProgram(*windowManager_);
}

void TestWindowManager::cleanup()
{
    if (program_)
        xclient::endProgram(*program_);
    program_.reset();
}

TestWindowManager::Shown TestWindowManager::start(const QProcessEnvironment& environment)
{
    Shown shown;
    program_ = xclient::startProgram({}, environment);
    if (!program_)
        return shown;
    const qint64 pid = program_->processId();
    xclient::waitFor([&] { return (shown.window = x_->windowOf(pid)) != XCB_WINDOW_NONE; }, 30000);
    if (shown.window == XCB_WINDOW_NONE)
        return shown;
    shown.firstPlace = x_->geometry(shown.window);
    xclient::waitFor([&] { return x_->cardinals(shown.window, "_NET_FRAME_EXTENTS").size() == 4; }, 30000);
    // Settled: what the window draws has stopped changing.
    xclient::settledPixels(*x_, shown.window);
    return shown;
}

QMargins TestWindowManager::frameExtents(xcb_window_t window) const
{
    const QVector<uint32_t> sides = x_->cardinals(window, "_NET_FRAME_EXTENTS");
    if (sides.size() != 4)
        return {};
    return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
}

QRect TestWindowManager::frameOf(xcb_window_t window) const
{
    return x_->geometry(window).marginsAdded(frameExtents(window));
}

QRect TestWindowManager::workArea() const
{
    const QVector<uint32_t> area = x_->cardinals(x_->root(), "_NET_WORKAREA");
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

// A plain window that the window manager lets the user resize and maximise:
// when it has taken the same action, the window manager has handled the one
// sent to the program's window before it.
xcb_window_t TestWindowManager::createResizableWindow()
{
    xcb_connection_t* const connection = x_->get();
    const xcb_window_t window = xcb_generate_id(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, x_->root(), 0, 0, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const QByteArray name("resizable");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(name.size()), name.constData());
    xcb_map_window(connection, window);
    xcb_flush(connection);
    xclient::waitFor([&] { return x_->cardinals(window, "_NET_FRAME_EXTENTS").size() == 4 && x_->viewable(window); },
                     30000);
    return window;
}

void TestWindowManager::xdotool(const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(xdotoolPath_, arguments);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
}

void TestWindowManager::act(const QString& action, xcb_window_t window)
{
    const QRect frame = frameOf(window);
    const QMargins extents = frameExtents(window);
    const auto number = [](int value) { return QString::number(value); };
    if (action == QLatin1String("resize request")) {
        // _NET_MOVERESIZE_WINDOW with the width and height given, from a pager.
        x_->sendToRoot(window, "_NET_MOVERESIZE_WINDOW",
                       {(1u << 10) | (1u << 11) | (2u << 12), 0, 0, uint32_t(frame.width() + 200),
                        uint32_t(frame.height() + 150)});
    } else if (action == QLatin1String("maximise request")) {
        x_->sendToRoot(window, "_NET_WM_STATE",
                       {1, x_->atom("_NET_WM_STATE_MAXIMIZED_VERT"), x_->atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2});
    } else if (action == QLatin1String("title double-click")) {
        xdotool({"mousemove", number(frame.left() + 40), number(frame.top() + extents.top() / 2), "click", "--repeat",
                 "2", "--delay", "80", "1"});
    } else if (action == QLatin1String("corner drag")) {
        // Pressed on the frame's bottom-right corner and pulled outwards in steps,
        // as a hand does: the window manager starts a resize on the first
        // motion past its drag threshold.
        const QPoint corner = frame.bottomRight();
        QStringList steps{"mousemove", number(corner.x()), number(corner.y()), "sleep", "0.1", "mousedown", "1"};
        for (int step = 1; step <= 6; ++step)
            steps << "sleep"
                  << "0.05"
                  << "mousemove" << number(corner.x() + 20 * step) << number(corner.y() + 15 * step);
        steps << "sleep"
              << "0.1"
              << "mouseup"
              << "1";
        xdotool(steps);
    }
}

void TestWindowManager::framedCentredWithCaptionAndIcon()
{
    const Shown shown = start();
    QVERIFY2(shown.window != XCB_WINDOW_NONE, "the window did not appear");
    const QMargins extents = frameExtents(shown.window);
    QVERIFY2(extents.top() > 0, "openbox put no title bar on the window");

    // The whole window, frame included, stands at the centre of the work area.
    const QRect client = x_->geometry(shown.window);
    const QRect frame = client.marginsAdded(extents);
    const QRect area = workArea();
    const QPointF frameCentre(frame.left() + frame.width() / 2.0, frame.top() + frame.height() / 2.0);
    const QPointF areaCentre(area.left() + area.width() / 2.0, area.top() + area.height() / 2.0);
    qInfo("frame %dx%d at %d,%d; work area %dx%d", frame.width(), frame.height(), frame.left(), frame.top(),
          area.width(), area.height());
    QVERIFY2(qAbs(frameCentre.x() - areaCentre.x()) <= 1 && qAbs(frameCentre.y() - areaCentre.y()) <= 1,
             qPrintable(QStringLiteral("frame centre %1,%2, work area centre %3,%4")
                            .arg(frameCentre.x())
                            .arg(frameCentre.y())
                            .arg(areaCentre.x())
                            .arg(areaCentre.y())));
    QCOMPARE(client.size(), QSize(785, 214));
    // Placed once, before it was mapped: it never moved after it appeared.
    QCOMPARE(shown.firstPlace, client);

    const QVector<uint32_t> allowed = x_->cardinals(shown.window, "_NET_WM_ALLOWED_ACTIONS");
    QVERIFY(allowed.contains(x_->atom("_NET_WM_ACTION_CLOSE")));
    QVERIFY(allowed.contains(x_->atom("_NET_WM_ACTION_MOVE")));
    for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        QVERIFY2(!allowed.contains(x_->atom(action)), action);

    // The title bar shows the caption and the icon's two images.
    QCOMPARE(QString::fromUtf8(x_->text(shown.window, "_NET_WM_NAME")),
             QStringLiteral("Uitgangsspanning voor spanningsregelaars uit de series 78xx en 79xx"));
    const QVector<uint32_t> icon = x_->cardinals(shown.window, "_NET_WM_ICON");
    QList<QSize> sizes;
    for (qsizetype at = 0; at + 2 <= icon.size(); at += 2 + qsizetype(icon[at]) * icon[at + 1])
        sizes << QSize(int(icon[at]), int(icon[at + 1]));
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, (QList<QSize>{{16, 16}, {32, 32}}));
}

void TestWindowManager::largerThanTheScreenAtScaleTwo()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    const Shown shown = start(environment);
    QVERIFY2(shown.window != XCB_WINDOW_NONE, "the window did not appear");
    const QRect client = x_->geometry(shown.window);
    QCOMPARE(client.size(), QSize(1570, 428));
    const QRect frame = client.marginsAdded(frameExtents(shown.window));
    const QRect area = workArea();
    QVERIFY(frame.width() > area.width());
    // Too wide: its top-left corner inside the work area, at its left edge
    // but for the rounding of the frame to whole scaled pixels; it still fits
    // in height, so it stands centred on that axis (within a scaled pixel).
    QVERIFY2(frame.left() >= area.left() && frame.left() < area.left() + 2,
             qPrintable(QStringLiteral("frame left %1").arg(frame.left())));
    QVERIFY2(qAbs((frame.top() + frame.height() / 2.0) - (area.top() + area.height() / 2.0)) <= 2,
             qPrintable(QStringLiteral("frame top %1, height %2").arg(frame.top()).arg(frame.height())));
}

void TestWindowManager::sizeStaysFixed_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("resize request") << "resize request";
    QTest::newRow("maximise request") << "maximise request";
    QTest::newRow("title double-click") << "title double-click";
    QTest::newRow("corner drag") << "corner drag";
}

// The window manager acts on a plain window after the program's: once the
// plain one has changed size, the program's would have too.
void TestWindowManager::sizeStaysFixed()
{
    QFETCH(QString, action);
    const Shown shown = start();
    QVERIFY2(shown.window != XCB_WINDOW_NONE, "the window did not appear");
    const xcb_window_t resizable = createResizableWindow();
    const QSize resizableBefore = x_->geometry(resizable).size();

    act(action, shown.window);
    act(action, resizable);
    QVERIFY2(xclient::waitFor([&] { return x_->geometry(resizable).size() != resizableBefore; }, 30000),
             "openbox did not take the action even on a resizable window");
    xcb_destroy_window(x_->get(), resizable);
    xcb_flush(x_->get());

    QCOMPARE(x_->geometry(shown.window).size(), QSize(785, 214));
    const QVector<uint32_t> state = x_->cardinals(shown.window, "_NET_WM_STATE");
    QVERIFY(!state.contains(x_->atom("_NET_WM_STATE_MAXIMIZED_VERT")));
    QVERIFY(!state.contains(x_->atom("_NET_WM_STATE_MAXIMIZED_HORZ")));
}

void TestWindowManager::closeEndsTheProgram_data()
{
    QTest::addColumn<bool>("button");
    QTest::newRow("close request from a taskbar") << false;
    QTest::newRow("click on the close button") << true;
}

// openbox turns either into WM_DELETE_WINDOW; the program ends by itself.
void TestWindowManager::closeEndsTheProgram()
{
    QFETCH(bool, button);
    const Shown shown = start();
    QVERIFY2(shown.window != XCB_WINDOW_NONE, "the window did not appear");
    QVERIFY(x_->cardinals(shown.window, "WM_PROTOCOLS").contains(x_->atom("WM_DELETE_WINDOW")));
    if (button) {
        // The close button stands last in the title bar, at its right end.
        const QRect frame = frameOf(shown.window);
        const int title = frameExtents(shown.window).top();
        xdotool({"mousemove", QString::number(frame.right() - title / 2), QString::number(frame.top() + title / 2),
                 "click", "1"});
    } else {
        x_->sendToRoot(shown.window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2});
    }
    QVERIFY2(program_->waitForFinished(30000), "the program is still running");
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestWindowManager)
#include "tst_window_manager.moc"
