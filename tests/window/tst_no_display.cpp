#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The program started where no display can be opened: one line on the
// error output that says so and names the variables, status 1, no crash.
class TestNoDisplay : public QObject {
    Q_OBJECT

private slots:
    void reportsTheMissingDisplay_data();
    void reportsTheMissingDisplay();
};

namespace {

// A display number that no X server holds: a running server keeps a lock file.
QString displayWithNoServer()
{
    for (int number = 199; number < 400; ++number) {
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
            && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            return QStringLiteral(":%1").arg(number);
    }
    return {};
}

} // namespace

void TestNoDisplay::reportsTheMissingDisplay_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("named");

    const QString noServer = displayWithNoServer();
    QVERIFY(!noServer.isEmpty());
    QTest::newRow("no display variable, no platform chosen")
        << QString() << QString() << QString() << "DISPLAY (not set)";
    QTest::newRow("a display with no server")
        << noServer << QString() << QString() << QStringLiteral("DISPLAY (now \"%1\")").arg(noServer);
    // The program itself prefers X11 beside Wayland: the line names only what the user set.
    QTest::newRow("both variables naming no server")
        << noServer << "no-such-wayland-socket" << QString() << "WAYLAND_DISPLAY (now \"no-such-wayland-socket\")";
    QTest::newRow("X11 chosen, no display variable") << QString() << QString() << "xcb"
                                                     << "DISPLAY (not set)";
    QTest::newRow("Wayland chosen, no compositor") << QString() << "no-such-wayland-socket"
                                                   << "wayland"
                                                   << "WAYLAND_DISPLAY (now \"no-such-wayland-socket\")";
}

void TestNoDisplay::reportsTheMissingDisplay()
{
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, platform);
    QFETCH(QString, named);

    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"})
        environment.remove(QString::fromLatin1(variable));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (!waylandDisplay.isEmpty())
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // An empty runtime directory of its own: no compositor's socket is there.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM_PATH), {});
    QVERIFY(program.waitForStarted(30000));
    QVERIFY2(program.waitForFinished(60000), "the program kept running without a display");

    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QVERIFY2(error.endsWith(QLatin1Char('\n')) && error.count(QLatin1Char('\n')) == 1,
             qPrintable(QStringLiteral("not one line: ") + error));
    QVERIFY2(error.startsWith(QLatin1String("regulator-calculator: no display could be opened; set ")),
             qPrintable(error));
    QVERIFY2(error.contains(named), qPrintable(error));
    QCOMPARE(error.contains(QLatin1String("QT_QPA_PLATFORM")), !platform.isEmpty());
}

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_no_display.moc"
