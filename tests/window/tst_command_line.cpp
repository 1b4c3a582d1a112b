#include "x_client.h"

#include <QTemporaryDir>
#include <QtTest>

// The program reads no command line: Qt's own options, given to it, change
// neither what the window draws nor where it stands. Watched from outside on
// a private X server with no window manager.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void optionsChangeNothing();

private:
    struct Seen {
        QRect place;
        QByteArray pixels;
    };
    Seen run(const QStringList& arguments);

    std::unique_ptr<xclient::Connection> x_;
};

void TestCommandLine::initTestCase()
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb"))
        QSKIP("needs an X server (run through run_under_xvfb.sh)");
    x_ = std::make_unique<xclient::Connection>();
    QVERIFY(x_->ok());
}

TestCommandLine::Seen TestCommandLine::run(const QStringList& arguments)
{
    const auto program = xclient::startProgram(arguments);
    if (!program)
        return {};
    xcb_window_t window = XCB_WINDOW_NONE;
    xclient::waitFor([&] { return (window = x_->windowOf(program->processId())) != XCB_WINDOW_NONE; }, 30000);
    Seen seen;
    if (window != XCB_WINDOW_NONE) {
        seen.pixels = xclient::settledPixels(*x_, window);
        seen.place = x_->geometry(window);
    }
    xclient::endProgram(*program);
    return seen;
}

void TestCommandLine::optionsChangeNothing()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString sheet = work.filePath(QStringLiteral("x.qss"));
    QFile file(sheet);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("* { background-color: #ff00ff; color: #00ff00; border: 3px solid #0000ff; }\n");
    file.close();

    const Seen bare = run({});
    QVERIFY2(!bare.pixels.isEmpty(), "the window did not appear or did not settle");
    const Seen withOptions = run({"-reverse", "-geometry", "10x10+0+0", "-stylesheet", sheet});
    QVERIFY2(!withOptions.pixels.isEmpty(), "the window did not appear or did not settle");

    QCOMPARE(withOptions.place, bare.place);
    QCOMPARE(bare.place.size(), QSize(785, 214));
    QVERIFY2(withOptions.pixels == bare.pixels, "the options changed what the window draws");
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
