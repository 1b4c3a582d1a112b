#include "window/form_runtime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The form layer's reactions on a window of their own: what a fill that lets
// pending events run holds back, and what it leaves alone.
class TestReactions : public QObject {
    Q_OBJECT

private slots:
    void reactionHeldByAFillGetsTheUsersInput();
};

// A reaction that arrives during a fill by a road other than input (as a
// screen reader's press of a button does) runs once the fill has ended; a
// message box it shows then must take the user's keys, while the clicks
// that came during the fill still wait for the whole chain to end.
void TestReactions::reactionHeldByAFillGetsTheUsersInput()
{
    QWidget window;
    window.resize(200, 100);
    QPushButton button(QStringLiteral("button"), &window);
    button.setGeometry(10, 10, 80, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int clicks = 0;
    connect(&button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    window::Reactions reactions(window);

    const QPoint centre = button.rect().center();
    const auto postClick = [&] {
        QCoreApplication::postEvent(&button,
                                    new QMouseEvent(QEvent::MouseButtonPress, centre, button.mapToGlobal(centre),
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&button,
                                    new QMouseEvent(QEvent::MouseButtonRelease, centre, button.mapToGlobal(centre),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };

    // Presses Enter on the message box once it is up; closes it without a
    // key when the key never reaches it.
    bool keyed = false;
    bool gaveUp = false;
    QElapsedTimer waited;
    QTimer user;
    user.setInterval(10);
    connect(&user, &QTimer::timeout, this, [&] {
        auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (!keyed) {
            keyed = true;
            waited.start();
            QTest::keyClick(box, Qt::Key_Return);
        } else if (waited.elapsed() > 10000) {
            gaveUp = true;
            box->reject();
        }
    });

    int clicksDuringFill = -1;
    int clicksWhenHeldRan = -1;
    bool heldRan = false;
    reactions.Run([&] {
        for (int entry = 0; entry < 5; ++entry) {
            if (entry == 1)
                postClick();
            if (entry == 2) {
                reactions.Run([&] {
                    heldRan = true;
                    clicksWhenHeldRan = clicks;
                    user.start();
                    window::ShowMessage(&window, QStringLiteral("message"), QStringLiteral("title"));
                    user.stop();
                });
            }
            reactions.HandlePendingEvents();
        }
        clicksDuringFill = clicks;
        QVERIFY(!heldRan);
    });

    QCOMPARE(clicksDuringFill, 0);
    QVERIFY(heldRan);
    QCOMPARE(clicksWhenHeldRan, 0);
    QVERIFY(keyed);
    QVERIFY2(!gaveUp, "the message box never got the Enter key");
    QCOMPARE(clicks, 0);
    QTRY_COMPARE(clicks, 1);
}

QTEST_MAIN(TestReactions)
#include "tst_reactions.moc"
