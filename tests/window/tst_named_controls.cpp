#include <QProcess>
#include <QtTest>

// A wrong name in the window's building ends the program with a message
// naming it, in the build under test (release builds included), before
// anything goes on with a missing control.
class TestNamedControls : public QObject {
    Q_OBJECT

private slots:
    void lookups_data();
    void lookups();
};

void TestNamedControls::lookups_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QString>("message");

    QTest::newRow("sound lookups go on") << "sound" << false << QString();
    QTest::newRow("a container that is not there") << "container" << true << "\"Frame2\" names no control";
    QTest::newRow("a control that is not there") << "name" << true << "\"Label2\" names no control";
    QTest::newRow("a control of another kind") << "kind" << true << "\"Frame1\" is a control of another kind";
    QTest::newRow("a second control of one name") << "second" << true << "\"Label1\" names no control or a second";
    QTest::newRow("an option button of no type") << "option" << true << "\"Option25\" has no voltage or current type";
}

void TestNamedControls::lookups()
{
    QFETCH(QString, what);
    QFETCH(bool, ends);
    QFETCH(QString, message);

    QProcess program;
    program.start(QStringLiteral(FAULT_PROGRAM), {what});
    QVERIFY(program.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    if (!ends) {
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(output, QStringLiteral("went on\n"));
        return;
    }
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QVERIFY2(errors.contains(message), qPrintable(errors));
    QVERIFY(!output.contains(QLatin1String("went on")));
}

QTEST_GUILESS_MAIN(TestNamedControls)
#include "tst_named_controls.moc"
