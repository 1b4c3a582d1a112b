#include "form1_fixture.h"
#include "x_client.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWindow>

#include <memory>
#include <optional>

using fixture::find;

// The window as a client of weston (run_under_weston.sh), with the user's
// input sent by xdotool to the X window that weston shows its output in.
// A Wayland client cannot learn where its window is, so the test finds it:
// the pointer moves down the output until the window reports it.
class TestForm1Wayland : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keysInAnOpenList_data();
    void keysInAnOpenList();
    void maximiseButtonThenUout();
    void x11BesideWayland();

private:
    bool locateWindow();
    QPoint onScreen(const char* control) const;
    void xdotool(const QStringList& arguments);
    void click(QPoint at);
    void chooseCurrentType78Lxx();

    std::unique_ptr<Form1> form_;
    std::unique_ptr<fixture::Watchdog> watchdog_;
    QString xdotoolPath_;
    // Where the window's client area starts on the output.
    QPoint origin_;
};

namespace {

// The size of weston's output (run_under_weston.sh).
constexpr int WestonWidth = 800;
constexpr int WestonHeight = 1000;

// Records where the pointer was last seen inside a window's client area.
class PointerSeen : public QObject {
public:
    std::optional<QPoint> at;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            at = static_cast<QSinglePointEvent*>(event)->position().toPoint();
        return false;
    }
};

} // namespace

void TestForm1Wayland::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        QSKIP("needs a Wayland compositor (run through run_under_weston.sh)");
    xdotoolPath_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotoolPath_.isEmpty())
        QSKIP("xdotool is not installed");
    fixture::prepareApplication();
}

void TestForm1Wayland::init()
{
    watchdog_ = std::make_unique<fixture::Watchdog>();
    form_ = fixture::startForm();
    QVERIFY(form_);
    QVERIFY2(locateWindow(), "the pointer never reached the window");
}

void TestForm1Wayland::cleanup()
{
    form_.reset();
    const bool unexpected = watchdog_->SawUnexpected();
    watchdog_.reset();
    QVERIFY2(!unexpected, "a message box appeared that the test did not expect");
}

void TestForm1Wayland::xdotool(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(xdotoolPath_, arguments);
    QVERIFY(process.waitForFinished(30000));
}

bool TestForm1Wayland::locateWindow()
{
    // Weston follows the pointer once it has entered weston's own X window,
    // so the pointer starts on the X screen right of it; from there it goes
    // onto the desktop shell's panel, where no window is.
    xdotool({"mousemove", QString::number(WestonWidth + 100), "10"});
    xdotool({"mousemove", QString::number(WestonWidth / 2), "10"});
    QTest::qWait(100);
    PointerSeen seen;
    form_->windowHandle()->installEventFilter(&seen);
    // The window is narrower than the output by less than this column's x.
    const int x = form_->width() / 2;
    QElapsedTimer clock;
    clock.start();
    while (!seen.at && clock.elapsed() < 30000) {
        for (int y = 40; y < WestonHeight && !seen.at; y += form_->height() / 3) {
            xdotool({"mousemove", QString::number(x), QString::number(y)});
            for (int tries = 0; tries < 20 && !seen.at; ++tries)
                QTest::qWait(10);
            if (seen.at)
                origin_ = QPoint(x, y) - *seen.at;
        }
    }
    form_->windowHandle()->removeEventFilter(&seen);
    return seen.at.has_value();
}

QPoint TestForm1Wayland::onScreen(const char* control) const
{
    const QWidget* widget = find(*form_, control);
    return origin_ + widget->mapTo(form_.get(), widget->rect().center());
}

void TestForm1Wayland::click(QPoint at)
{
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

// A later action that must still take effect: the program kept running and
// handles input.
void TestForm1Wayland::chooseCurrentType78Lxx()
{
    click(onScreen("Option10"));
    QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>(*form_, "Label9")->text(), QStringLiteral("100mA"), 10000);
}

void TestForm1Wayland::keysInAnOpenList_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("Esc closes the list") << "Escape"
                                         << "5,0";
    QTest::newRow("Enter takes the entry") << "Down Down Down Return"
                                           << "5,3";
}

// Qt's Wayland plugin hands the key to the window once the list has closed
// on it; it must still only close the list, or take its entry.
void TestForm1Wayland::keysInAnOpenList()
{
    QFETCH(QString, keys);
    QFETCH(QString, chosen);

    QSignalSpy ended(form_.get(), &Form1::ended);
    auto* const uout = find<QComboBox>(*form_, "Uout");
    click(onScreen("Uout"));
    QTRY_VERIFY_WITH_TIMEOUT(uout->view()->isVisible(), 10000);
    xdotool(QStringList{"key"} + keys.split(QLatin1Char(' ')));
    QTRY_VERIFY_WITH_TIMEOUT(!uout->view()->isVisible(), 10000);

    chooseCurrentType78Lxx();
    QCOMPARE(ended.count(), 0);
    QVERIFY(form_->isVisible());
    QCOMPARE(uout->currentText(), chosen);
    QCOMPARE(find<QLabel>(*form_, "Label4")->text(), QStringLiteral("R ="));
}

// The decoration that Qt draws has a maximise button although the window
// asks for none; after a click on it the window is back at its size, and a
// click on Uout then finds the program running. The clicks run in a child
// process of this test, so that a program that ends there fails this test
// alone.
void TestForm1Wayland::maximiseButtonThenUout()
{
    if (qEnvironmentVariableIsSet("FORM1_WAYLAND_CHILD")) {
        const QSize size = form_->size();
        // Qt's decoration: close, maximise and minimise at the right of its
        // title bar, 18 px wide, 5 px apart and 8 px from the frame's edge.
        const QMargins frame = form_->windowHandle()->frameMargins();
        QList<Qt::WindowState> states;
        connect(form_->windowHandle(), &QWindow::windowStateChanged, this,
                [&](Qt::WindowState state) { states << state; });
        click(origin_ + QPoint(size.width() + frame.right() - 8 - 18 - 5 - 9, -frame.top() / 2));
        // The click reached the button: the decoration asked for the state.
        QTRY_VERIFY_WITH_TIMEOUT(states.contains(Qt::WindowMaximized), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(form_->windowState(), Qt::WindowNoState, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(form_->size(), size, 10000);
        // The compositor may have put it elsewhere.
        QVERIFY(locateWindow());
        click(onScreen("Uout"));
        auto* const uout = find<QComboBox>(*form_, "Uout");
        QTRY_VERIFY_WITH_TIMEOUT(uout->view()->isVisible(), 10000);
        xdotool({"key", "Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(!uout->view()->isVisible(), 10000);
        chooseCurrentType78Lxx();
        QCOMPARE(form_->size(), size);
        return;
    }
    form_.reset();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FORM1_WAYLAND_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("maximiseButtonThenUout")});
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
}

// With an X display beside Wayland and no platform chosen, the program runs
// on X11: its window shows up in the X server's tree.
void TestForm1Wayland::x11BesideWayland()
{
    form_.reset();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QVERIFY(environment.contains(QStringLiteral("WAYLAND_DISPLAY")));
    QVERIFY(environment.contains(QStringLiteral("DISPLAY")));
    const auto program = xclient::startProgram({}, environment);
    QVERIFY(program);
    const xclient::Connection x;
    QVERIFY(x.ok());
    const bool found = xclient::waitFor([&] { return x.windowOf(program->processId()) != XCB_WINDOW_NONE; }, 30000);
    const bool running = program->state() == QProcess::Running;
    xclient::endProgram(*program);
    QVERIFY(running);
    QVERIFY2(found, "the program's window is not in the X server's tree");
}

QTEST_MAIN(TestForm1Wayland)
#include "tst_form1_wayland.moc"
