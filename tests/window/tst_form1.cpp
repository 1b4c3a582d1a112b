#include "form1_fixture.h"

#include "calculator/number_text.h"
#include "tests/test_texts.h"
#include "window/form1_description.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleOptionButton>

#include <algorithm>
#include <optional>

using fixture::find;

namespace {

const QStringList VoltageOptions
    = {"Option1",  "Option2",  "Option3",  "Option4",  "Option5",  "Option6",  "Option7",  "Option8",  "Option9",
       "Option16", "Option17", "Option18", "Option19", "Option20", "Option21", "Option22", "Option23", "Option24"};
const QStringList CurrentOptions = {"Option10", "Option11", "Option12", "Option13", "Option14", "Option15"};
// Image1 and Image8 are the two circuit pictures, the other six are packages. At any settled
// moment the tests expect one circuit and one package to be visible. visiblePictures() answers in
// this order, so expected lists must be written in it too.
const QStringList Pictures = {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8"};
// defaultButton() joins names in this order.
const QStringList Buttons = {"Command1", "Command2", "Command3", "Command4"};

// The window with the two Change handlers that only the tests can raise.
class ChangeableForm1 : public Form1 {
public:
    using Form1::RR_Change;
    using Form1::Uout_Change;
};

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadFillsRRBeforeTheWindowShows();
    void startUpState();
    void roadOfOneRequest();
    void voltageType_data();
    void voltageType();
    void voltageTypeAgainRebuildsTheList();
    void currentType_data();
    void currentType();
    void calculationsShowTheirResults_data();
    void calculationsShowTheirResults();
    void repeatRun_data();
    void repeatRun();
    void listPicksResetTheirResults();
    void changeReactions_data();
    void changeReactions();
    void resetTwice();
    void resetRightAfterStartUp();
    void defaultButtonAndEnter_data();
    void defaultButtonAndEnter();
    void enterWithoutDefaultDoesNothing();
    void enterOnFocusedButtonPressesIt();
    void spaceKeepsThePlatformsMeaning();
    void keysInAnOpenList_data();
    void keysInAnOpenList();
    void desktopSettingTookEffect();
    void platformBesideWayland_data();
    void platformBesideWayland();
    void keysPressButtons_data();
    void keysPressButtons();
    void exitEndsAtOnce_data();
    void exitEndsAtOnce();
    void tabOrder_data();
    void tabOrder();
    void geometryAsStored();
    void pictureWhenShown_data();
    void pictureWhenShown();
    void windowIconHasBothSizes();
    void captionsShowWhole();
    void messages_data();
    void messages();
    void clicksOnPassiveControlsChangeNothing();
    void actionDuringAFill_data();
    void actionDuringAFill();
    void postedInputWaitsForTheFill();
    void closeDuringTheStartUpFill();

private:
    QString caption(const char* label) const { return find<QLabel>(*form_, label)->text(); }
    QComboBox* list(const char* name) const { return find<QComboBox>(*form_, name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(*form_, name); }
    QString defaultButton() const;
    QStringList visiblePictures() const;
    void choose(const QString& option);
    void act(const QString& action);
    bool focusOn(QWidget* control);
    bool focusOn(const char* control) { return focusOn(find(*form_, control)); }
    bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<ChangeableForm1> form_;
    std::unique_ptr<fixture::Watchdog> watchdog_;
};

// Runs once, before the first init(): the message filter and the application settings must be in
// place before a Form1 is built.
void TestForm1::initTestCase()
{
    fixture::prepareApplication();
}

void TestForm1::init()
{
    watchdog_ = std::make_unique<fixture::Watchdog>();
    form_ = fixture::startForm<ChangeableForm1>();
    QVERIFY(form_);
}

void TestForm1::cleanup()
{
    QVERIFY2(fixture::endForm(form_, watchdog_), "a message box appeared that the test did not expect");
}

QString TestForm1::defaultButton() const
{
    QStringList defaults;
    for (const QString& name : Buttons) {
        if (find<QPushButton>(*form_, qPrintable(name))->isDefault())
            defaults << name;
    }
    return defaults.join(QLatin1Char('+'));
}

QStringList TestForm1::visiblePictures() const
{
    QStringList visible;
    for (const QString& name : Pictures) {
        // isVisible() is also false when a parent is hidden, so this list is empty once the window
        // has closed.
        if (find(*form_, qPrintable(name))->isVisible())
            visible << name;
    }
    return visible;
}

void TestForm1::choose(const QString& option)
{
    // A real click rather than setChecked(): it also raises clicked when the option is already
    // chosen, which voltageTypeAgainRebuildsTheList depends on.
    QTest::mouseClick(find<QRadioButton>(*form_, qPrintable(option)), Qt::LeftButton);
}

// Gives the control the focus once the window is active: given before, on
// X11 it would only wait in the window until the activation arrives.
bool TestForm1::focusOn(QWidget* control)
{
    if (!fixture::settledActive(*form_))
        return false;
    control->setFocus();
    return QTest::qWaitFor([control] { return control->hasFocus(); }, 10000);
}

// A key as the window system delivers it: to the focused control of the
// active window, once the focus changes it still had to report are handled.
bool TestForm1::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!fixture::settledActive(*form_))
        return false;
    QWidget* const target = QApplication::focusWidget();
    if (!target || target->window() != form_.get())
        return false;
    QTest::keyClick(target, key, modifiers);
    return true;
}

void TestForm1::loadFillsRRBeforeTheWindowShows()
{
    // Built but not shown, so only the work done at construction is visible here. Comparing with
    // startUpState tells which parts wait for the window to appear.
    const Form1 unshown;
    const auto* rr = find<QComboBox>(unshown, "RR");
    QCOMPARE(rr->count(), 46);
    QCOMPARE(rr->itemText(0), QStringLiteral("1,0"));
    QCOMPARE(rr->itemText(45), QStringLiteral("5600"));
    QCOMPARE(rr->currentIndex(), -1);
    // Activate has not run: the Uout list and the rated current wait for it.
    QCOMPARE(find<QComboBox>(unshown, "Uout")->count(), 0);
    QCOMPARE(find<QLabel>(unshown, "Label9")->text(), QString());
    // Text2 still holds its own name at this point. After the start-up fill it holds the last
    // entry of the Uout list, "37,0".
    QCOMPARE(unshown.Hidden().Text2, std::string("Text2"));
}

void TestForm1::startUpState()
{
    QCOMPARE(form_->windowTitle(),
             QStringLiteral("Uitgangsspanning voor spanningsregelaars uit de series 78xx en 79xx"));
    QCOMPARE(form_->size(), QSize(785, 214));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!form_->windowIcon().isNull());
    const QPoint offCentre = form_->frameGeometry().center() - form_->screen()->availableGeometry().center();
    // Two pixels of slack cover the rounding when odd sizes are halved to find the two centres.
    QVERIFY(offCentre.manhattanLength() <= 2);

    const QComboBox* uout = list("Uout");
    // From 5,0 to 37,0 in steps of a tenth is 370 - 50 + 1 = 321 entries. The list of a chosen 5 V
    // type runs on to 40,0 and has 351, so the count tells the two apart.
    QCOMPARE(uout->count(), 321);
    QCOMPARE(uout->itemText(1), QStringLiteral("5,1"));
    QCOMPARE(uout->itemText(320), QStringLiteral("37,0"));
    QCOMPARE(uout->currentIndex(), 0);
    QCOMPARE(uout->currentText(), QStringLiteral("5,0"));
    QCOMPARE(QApplication::focusWidget(), uout);
    QCOMPARE(list("RR")->count(), 46);
    // Nothing is chosen in RR at the start, which is why the Uout calculation has no input until a
    // pick is made.
    QCOMPARE(list("RR")->currentIndex(), -1);
    QCOMPARE(list("RR")->currentText(), QString());

    QCOMPARE(caption("Label1"), QStringLiteral("Uout ="));
    QCOMPARE(caption("Label2"), QStringLiteral("V"));
    QCOMPARE(caption("Label4"), QStringLiteral("R ="));
    QCOMPARE(caption("Label5"), QStringLiteral("R ="));
    QCOMPARE(caption("Label6"), QStringLiteral("ohm"));
    QCOMPARE(caption("Label7"), QStringLiteral("Uout ="));
    QCOMPARE(caption("Label8"), QString());
    QCOMPARE(caption("Label9"), QStringLiteral("1000mA"));
    QCOMPARE(find<QGroupBox>(*form_, "Frame1")->title(), QStringLiteral("U-Typ"));
    QCOMPARE(find<QGroupBox>(*form_, "Frame2")->title(), QStringLiteral("I-Typ"));
    QCOMPARE(find<QGroupBox>(*form_, "Frame3")->title(), QStringLiteral("Iout:"));
    // The ampersand marks the access key, here Alt+R. The keys U, A and T in the next captions are
    // the ones keysPressButtons sends.
    QCOMPARE(button("Command1")->text(), QStringLiteral("&R   Berekening"));
    QCOMPARE(button("Command2")->text(), QStringLiteral("&Uout   Berekening"));
    QCOMPARE(button("Command3")->text(), QStringLiteral("&Afsluiten"));
    QCOMPARE(button("Command4")->text(), QStringLiteral("Rese&t"));

    // Gathering the checked names over both groups proves two things at once: the right option is
    // chosen in each group, and no second one is.
    QStringList chosen;
    for (const QString& name : VoltageOptions + CurrentOptions) {
        if (find<QRadioButton>(*form_, qPrintable(name))->isChecked())
            chosen << name;
    }
    QCOMPARE(chosen, QStringList({"Option1", "Option12"}));
    QCOMPARE(visiblePictures(), QStringList({"Image1", "Image2"}));
    // No default button until the first list pick. Enter has nothing to press before that, as
    // enterWithoutDefaultDoesNothing checks.
    QCOMPARE(defaultButton(), QString());

    QCOMPARE(form_->Hidden().Ub, std::string("5"));
    QCOMPARE(form_->Hidden().Text2, std::string("37,0"));
    // The two results are empty because no calculation has run yet.
    QCOMPARE(form_->Hidden().Text1, std::string());
    QCOMPARE(form_->Hidden().Text3, std::string());
}

void TestForm1::roadOfOneRequest()
{
    choose("Option6");
    QCOMPARE(form_->Hidden().Ub, std::string("12"));
    QCOMPARE(list("Uout")->count(), 281);
    QCOMPARE(list("Uout")->currentText(), QStringLiteral("12,0"));

    QVERIFY(fixture::pick(list("Uout"), "15,0"));
    QCOMPARE(caption("Label8"), QString());
    QCOMPARE(caption("Label4"), QStringLiteral("R ="));
    QCOMPARE(defaultButton(), QStringLiteral("Command1"));

    QVERIFY(pressKey(Qt::Key_Return));
    QCOMPARE(caption("Label4"), QStringLiteral("R = 500 ohm"));
    QCOMPARE(form_->Hidden().Text3, std::string("500"));
}

void TestForm1::voltageType_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("ub");
    QTest::addColumn<int>("firstTenths");
    QTest::addColumn<QString>("circuit");

    // Nine voltages serve both polarities. For i = 11, i % 9 = 2 gives 8 V and i >= 9 makes it
    // negative, so the row is named 7908 and uses VoltageOptions[11], Option18.
    const int volts[] = {5, 6, 8, 9, 10, 12, 15, 18, 24};
    for (int i = 0; i < 18; ++i) {
        const int v = volts[i % 9];
        const bool negative = i >= 9;
        // Width 2 with a zero as fill turns 5 into "05", so the row reads 7805 and not 785.
        const QString name = QStringLiteral("%1%2").arg(negative ? 79 : 78).arg(v, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(name)) << VoltageOptions[i] << QString::number(v) << v * 10
                                        << (negative ? "Image8" : "Image1");
    }
}

// Every result shown before, the chosen resistor and the current type survive
// as the Parts say; the list is rebuilt whole, one tenth per entry.
void TestForm1::voltageType()
{
    QFETCH(QString, option);
    QFETCH(QString, ub);
    QFETCH(int, firstTenths);
    QFETCH(QString, circuit);

    choose("Option13");
    QVERIFY(fixture::pick(list("RR"), "100"));
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QCOMPARE(caption("Label4"), QStringLiteral("R = 0 ohm"));
    QCOMPARE(caption("Label7"), QStringLiteral("Uout = 5,60V"));
    QVERIFY(!caption("Label8").isEmpty());

    choose(option);

    QCOMPARE(form_->Hidden().Ub, ub.toStdString());
    const QComboBox* uout = list("Uout");
    QCOMPARE(uout->count(), 401 - firstTenths);
    for (int i = 0; i < uout->count(); ++i)
        QCOMPARE(uout->itemText(i), texts::tenthsText(firstTenths + i));
    QCOMPARE(uout->currentIndex(), 0);
    QCOMPARE(form_->Hidden().Text2, std::string("40,0"));
    QCOMPARE(visiblePictures(), circuit == QLatin1String("Image1") ? QStringList({"Image1", "Image5"})
                                                                   : QStringList({"Image5", "Image8"}));
    QCOMPARE(caption("Label4"), QStringLiteral("R ="));
    QCOMPARE(caption("Label7"), QStringLiteral("Uout ="));
    QCOMPARE(caption("Label8"), QString());

    for (const QString& name : VoltageOptions)
        QCOMPARE(find<QRadioButton>(*form_, qPrintable(name))->isChecked(), name == option);
    QVERIFY(find<QRadioButton>(*form_, "Option13")->isChecked());
    QCOMPARE(caption("Label9"), QStringLiteral("100mA"));
    QCOMPARE(list("RR")->currentText(), QStringLiteral("100"));
    // The program's own choices in Uout leave the default button alone.
    QCOMPARE(defaultButton(), QStringLiteral("Command2"));

    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QCOMPARE(form_->Hidden().Text1,
             calculator::FormatNumberText(ub.toDouble() + 100 * 0.006, calculator::NumberPattern::TwoDecimals));
}

void TestForm1::voltageTypeAgainRebuildsTheList()
{
    // The chosen option clicked again runs the choice in full: the start-up
    // list, which ends at 37,0, becomes the type's list ending at 40,0.
    choose("Option1");
    // 400 - 50 + 1 = 351, against 321 before the click. A reaction tied to a change of the checked
    // state would have left the list at 321, since the option was checked already.
    QCOMPARE(list("Uout")->count(), 351);
    QCOMPARE(list("Uout")->itemText(350), QStringLiteral("40,0"));

    // Going away and back must give the same list as the repeated click, with no entries left over
    // from the 12 V list.
    choose("Option6");
    choose("Option1");
    QCOMPARE(list("Uout")->count(), 351);
    QCOMPARE(list("Uout")->itemText(0), QStringLiteral("5,0"));
    QCOMPARE(list("Uout")->currentText(), QStringLiteral("5,0"));
}

void TestForm1::currentType_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("rated");
    QTest::addColumn<QString>("package");

    QTest::newRow("78Lxx") << "Option12"
                           << "Option10"
                           << "100mA"
                           << "Image4";
    QTest::newRow("78Mxx") << "Option12"
                           << "Option11"
                           << "500mA"
                           << "Image3";
    QTest::newRow("78xx again") << "Option12"
                                << "Option12"
                                << "1000mA"
                                << "Image2";
    QTest::newRow("79Lxx after 78Lxx") << "Option10"
                                       << "Option13"
                                       << "100mA"
                                       << "Image5";
    QTest::newRow("79Mxx after 79xx") << "Option15"
                                      << "Option14"
                                      << "500mA"
                                      << "Image6";
    QTest::newRow("79xx after 78Mxx") << "Option11"
                                      << "Option15"
                                      << "1000mA"
                                      << "Image7";
}

void TestForm1::currentType()
{
    QFETCH(QString, before);
    QFETCH(QString, option);
    QFETCH(QString, rated);
    QFETCH(QString, package);

    choose("Option16");
    // The calculation comes after the voltage type because choosing a voltage type resets Label4.
    // It leaves "R = 0 ohm" there, a text that would be seen to change if the current type touched
    // it.
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    choose(before);
    const QString resultBefore = caption("Label4");

    choose(option);

    QCOMPARE(caption("Label9"), rated);
    // Image8 stays because Option16 is a negative type. The current type decides the package only,
    // even when the two groups disagree in polarity, as in the first three rows.
    QCOMPARE(visiblePictures(), QStringList({package, "Image8"}));
    QCOMPARE(caption("Label4"), resultBefore);
    QCOMPARE(form_->Hidden().Ub, std::string("5"));
    QVERIFY(find<QRadioButton>(*form_, "Option16")->isChecked());
    // Neither choosing options nor clicking Command1 makes a default button. Only picks in the
    // lists do, and none was made here.
    QCOMPARE(defaultButton(), QString());

    // Centred in its frame and whole inside it.
    const auto* label9 = find<QLabel>(*form_, "Label9");
    const auto* frame3 = find<QGroupBox>(*form_, "Frame3");
    // The caption changes width between "100mA" and "1000mA", so the label must be centred anew
    // each time. One pixel of slack covers halving an odd width.
    QVERIFY(qAbs(label9->geometry().center().x() - frame3->rect().center().x()) <= 1);
    QVERIFY(frame3->rect().adjusted(2, 0, -2, 0).contains(label9->geometry()));
    QVERIFY(label9->width() >= label9->fontMetrics().horizontalAdvance(rated));
}

void TestForm1::calculationsShowTheirResults_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("label4"); // "before": left as it was
    QTest::addColumn<QString>("label7");
    QTest::addColumn<QString>("label8");

    QTest::newRow("R for Uout equal to Ub") << "Option1"
                                            << "Uout"
                                            << "5,0"
                                            << "R = 0 ohm"
                                            << "before"
                                            << "before";
    QTest::newRow("R rounds to whole ohms") << "Option16"
                                            << "Uout"
                                            << "5,1"
                                            << "R = 17 ohm"
                                            << "before"
                                            << "before";
    QTest::newRow("R at the top of a 7824 list") << "Option9"
                                                 << "Uout"
                                                 << "40,0"
                                                 << "R = 2667 ohm"
                                                 << "before"
                                                 << "before";
    QTest::newRow("Uout with its sentence")
        << "Option1"
        << "RR"
        << "1000"
        << "before"
        << "Uout = 11,00V"
        << "Wordt in plaats van een vaste weerstand een potmeter van  1000 ohm gebruikt,\n"
           "dan kan Uout tussen  5 en 11,00 V worden ingesteld!";
    QTest::newRow("Uout just below the limit")
        << "Option18"
        << "RR"
        << "4700"
        << "before"
        << "Uout = 36,20V"
        << "Wordt in plaats van een vaste weerstand een potmeter van  4700 ohm gebruikt,\n"
           "dan kan Uout tussen  8 en 36,20 V worden ingesteld!";
    QTest::newRow("Uout above the limit") << "Option4"
                                          << "RR"
                                          << "4700"
                                          << "before"
                                          << "Uout > Uin (max 37V) !"
                                          << "before";
    QTest::newRow("Uout above the limit at 24 V") << "Option24"
                                                  << "RR"
                                                  << "2200"
                                                  << "before"
                                                  << "Uout > Uin (max 37V) !"
                                                  << "before";
}

// Each calculation writes its own captions and leaves the others alone.
void TestForm1::calculationsShowTheirResults()
{
    QFETCH(QString, option);
    QFETCH(QString, listName);
    QFETCH(QString, entry);
    QFETCH(QString, label4);
    QFETCH(QString, label7);
    QFETCH(QString, label8);

    choose(option);
    QVERIFY(fixture::pick(list(qPrintable(listName)), entry));
    // A marker text no calculation writes. It separates a label that was left alone from one that
    // was rewritten with the same words. It must be set after the pick, because the pick itself
    // resets labels.
    for (const char* name : {"Label4", "Label7", "Label8"})
        find<QLabel>(*form_, name)->setText(QStringLiteral("before"));
    QTest::mouseClick(button(listName == QLatin1String("Uout") ? "Command1" : "Command2"), Qt::LeftButton);

    QCOMPARE(caption("Label4"), label4);
    QCOMPARE(caption("Label7"), label7);
    QCOMPARE(caption("Label8"), label8);
    // Cuts the number out of the caption: "R = " is 4 characters and " ohm" another 4, so "R = 17
    // ohm" with 10 characters gives mid(4, 2), which is "17". The hidden field must hold that same
    // number as text.
    if (listName == QLatin1String("Uout"))
        QCOMPARE(form_->Hidden().Text3, label4.mid(4, label4.size() - 8).toStdString());

    // Results grow from their stored top-left corner and show whole.
    for (const char* name : {"Label4", "Label7", "Label8"}) {
        const auto* label = find<QLabel>(*form_, name);
        if (label->text() == QLatin1String("before"))
            continue;
        // Measures the text over all its lines, so the two-line sentence in Label8 is checked for
        // height as well as for width.
        const QRect text = label->fontMetrics().boundingRect(QRect(), Qt::AlignLeft, label->text());
        QVERIFY2(label->width() >= text.width() && label->height() >= text.height(), name);
        QVERIFY2(form_->rect().contains(label->geometry()), name);
    }
    // The corners stay fixed whatever text the labels hold, as the labels grow to the right and
    // downwards only.
    QCOMPARE(find(*form_, "Label4")->pos(), QPoint(16, 48));
    QCOMPARE(find(*form_, "Label7")->pos(), QPoint(16, 160));
    QCOMPARE(find(*form_, "Label8")->pos(), QPoint(160, 184));
}

void TestForm1::repeatRun_data()
{
    // Steps: an option button's name, "Uout <entry>" or "RR <entry>" for a
    // pick, "R" or "U" for a click on Command1 or Command2.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("label4");
    QTest::addColumn<QString>("label7");
    QTest::addColumn<QString>("label8");
    QTest::addColumn<std::string>("text3");
    QTest::addColumn<std::string>("text1");

    const QString sentence9
        = QStringLiteral("Wordt in plaats van een vaste weerstand een potmeter van  1000 ohm gebruikt,\n"
                         "dan kan Uout tussen  9 en 15,00 V worden ingesteld!");
    QTest::newRow("R twice") << QStringList{"Option6", "Uout 15,0", "R", "R"} << "R = 500 ohm"
                             << "Uout =" << QString() << std::string("500") << std::string();
    QTest::newRow("R after another R") << QStringList{"Uout 15,0", "R", "Uout 5,0", "R"} << "R = 0 ohm"
                                       << "Uout =" << QString() << std::string("0") << std::string();
    QTest::newRow("R after a Uout run") << QStringList{"RR 1000", "U", "Uout 8,0", "R"} << "R = 500 ohm"
                                        << "Uout = 11,00V" << QString() << std::string("500") << std::string("11,00");
    QTest::newRow("Uout twice") << QStringList{"Option4", "RR 1000", "U", "U"} << "R ="
                                << "Uout = 15,00V" << sentence9 << std::string() << std::string("15,00");
    QTest::newRow("Uout after the limit") << QStringList{"Option4", "RR 4700", "U", "RR 1000", "U"} << "R ="
                                          << "Uout = 15,00V" << sentence9 << std::string() << std::string("15,00");
    QTest::newRow("the limit after a Uout shown")
        << QStringList{"Option4", "RR 1000", "U", "RR 4700", "U"} << "R ="
        << "Uout > Uin (max 37V) !" << QString() << std::string() << std::string("37,20");
    QTest::newRow("Uout after a Uout of another type")
        << QStringList{"RR 1000", "U", "Option6", "U"} << "R ="
        << "Uout = 18,00V"
        << "Wordt in plaats van een vaste weerstand een potmeter van  1000 ohm gebruikt,\n"
           "dan kan Uout tussen  12 en 18,00 V worden ingesteld!"
        << std::string() << std::string("18,00");
}

// The hidden fields and the result captions persist from one run to the
// next: each run writes its own results over whatever an earlier one left.
void TestForm1::repeatRun()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, label4);
    QFETCH(QString, label7);
    QFETCH(QString, label8);
    QFETCH(std::string, text3);
    QFETCH(std::string, text1);

    for (const QString& step : steps) {
        const QStringList parts = step.split(QLatin1Char(' '));
        if (parts.size() == 2) {
            QVERIFY2(fixture::pick(list(qPrintable(parts[0])), parts[1]), qPrintable(step));
        } else if (step == QLatin1String("R") || step == QLatin1String("U")) {
            QTest::mouseClick(button(step == QLatin1String("R") ? "Command1" : "Command2"), Qt::LeftButton);
        } else {
            choose(step);
        }
    }
    QCOMPARE(caption("Label4"), label4);
    QCOMPARE(caption("Label7"), label7);
    QCOMPARE(caption("Label8"), label8);
    QCOMPARE(form_->Hidden().Text3, text3);
    QCOMPARE(form_->Hidden().Text1, text1);
}

void TestForm1::listPicksResetTheirResults()
{
    QVERIFY(fixture::pick(list("RR"), "1000"));
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QVERIFY(fixture::pick(list("Uout"), "6,0"));
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QCOMPARE(caption("Label4"), QStringLiteral("R = 167 ohm"));
    QCOMPARE(caption("Label7"), QStringLiteral("Uout = 11,00V"));

    // The Uout pick keeps the Uout result but empties its sentence.
    QVERIFY(fixture::pick(list("Uout"), "7,0"));
    QCOMPARE(caption("Label4"), QStringLiteral("R ="));
    QCOMPARE(caption("Label7"), QStringLiteral("Uout = 11,00V"));
    QCOMPARE(caption("Label8"), QString());
    QCOMPARE(defaultButton(), QStringLiteral("Command1"));

    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QVERIFY(fixture::pick(list("RR"), "1,0"));
    QCOMPARE(caption("Label4"), QStringLiteral("R = 333 ohm"));
    QCOMPARE(caption("Label7"), QStringLiteral("Uout ="));
    QCOMPARE(caption("Label8"), QString());
    QCOMPARE(defaultButton(), QStringLiteral("Command2"));

    // Choosing by key with the list closed is a pick too.
    QVERIFY(focusOn(list("Uout")));
    QVERIFY(pressKey(Qt::Key_Down));
    QCOMPARE(list("Uout")->currentText(), QStringLiteral("7,1"));
    QCOMPARE(defaultButton(), QStringLiteral("Command1"));
}

void TestForm1::changeReactions_data()
{
    QTest::addColumn<QString>("reaction");
    QTest::addColumn<QString>("pickedLast"); // the list picked in last before, which decides the default button
    QTest::addColumn<QString>("uoutText"); // chosen, or appended and chosen, before the reaction
    QTest::addColumn<QString>("uoutAfter");
    QTest::addColumn<QString>("label4");
    QTest::addColumn<QString>("label7");
    QTest::addColumn<bool>("sentenceEmptied");
    QTest::addColumn<QString>("defaultAfter");

    QTest::newRow("Uout at 40,0 stays") << "Uout"
                                        << "RR"
                                        << "40,0"
                                        << "40,0"
                                        << "R ="
                                        << "before" << true << "Command1";
    QTest::newRow("Uout above 40 goes back to the first entry") << "Uout"
                                                                << "RR"
                                                                << "40,1"
                                                                << "5,0"
                                                                << "R ="
                                                                << "before" << true << "Command1";
    QTest::newRow("Uout not a number changes nothing") << "Uout"
                                                       << "RR"
                                                       << "x"
                                                       << "x"
                                                       << "before"
                                                       << "before" << false << "Command2";
    QTest::newRow("Uout with nothing chosen changes nothing") << "Uout"
                                                              << "RR"
                                                              << ""
                                                              << ""
                                                              << "before"
                                                              << "before" << false << "Command2";
    QTest::newRow("RR") << "RR"
                        << "Uout"
                        << "40,0"
                        << "40,0"
                        << "before"
                        << "Uout =" << true << "Command2";
}

// A list that refuses typed text raises no text change, so these reactions
// are reached only by calling them; their steps still hold.
void TestForm1::changeReactions()
{
    QFETCH(QString, reaction);
    QFETCH(QString, pickedLast);
    QFETCH(QString, uoutText);
    QFETCH(QString, uoutAfter);
    QFETCH(QString, label4);
    QFETCH(QString, label7);
    QFETCH(bool, sentenceEmptied);
    QFETCH(QString, defaultAfter);

    choose("Option1");
    QVERIFY(fixture::pick(list("RR"), "1000"));
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    const QString sentence = caption("Label8");
    QVERIFY(!sentence.isEmpty());
    if (pickedLast == QLatin1String("Uout"))
        QVERIFY(fixture::pick(list("Uout"), "6,0"));
    QComboBox* const uout = list("Uout");
    if (uoutText.isEmpty()) {
        uout->setCurrentIndex(-1);
    } else {
        if (uout->findText(uoutText) < 0)
            uout->addItem(uoutText);
        uout->setCurrentIndex(uout->findText(uoutText));
    }
    find<QLabel>(*form_, "Label4")->setText(QStringLiteral("before"));
    find<QLabel>(*form_, "Label7")->setText(QStringLiteral("before"));

    if (reaction == QLatin1String("Uout"))
        form_->Uout_Change();
    else
        form_->RR_Change();

    QCOMPARE(uout->currentText(), uoutAfter);
    QCOMPARE(caption("Label4"), label4);
    QCOMPARE(caption("Label7"), label7);
    QCOMPARE(caption("Label8"), sentenceEmptied ? QString() : sentence);
    QCOMPARE(defaultButton(), defaultAfter);
}

void TestForm1::resetTwice()
{
    choose("Option6");
    QVERIFY(fixture::pick(list("Uout"), "20,0"));
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QVERIFY(fixture::pick(list("RR"), "100"));
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    // The current type is moved off its start value as well, to show below that a reset does not
    // touch it.
    choose("Option14");

    // The second round starts from a window already reset, where the lists have nothing to undo,
    // and must end in the same state.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(button("Command4"), Qt::LeftButton);
        QCOMPARE(caption("Label4"), QStringLiteral("R ="));
        QCOMPARE(caption("Label7"), QStringLiteral("Uout ="));
        QCOMPARE(caption("Label8"), QString());
        // Back to the first entry of the chosen type's list, not to 5,0. The voltage type, the
        // current type and the pictures are all kept.
        QCOMPARE(list("Uout")->currentText(), QStringLiteral("12,0"));
        QCOMPARE(list("Uout")->count(), 281);
        QCOMPARE(list("RR")->currentIndex(), -1);
        QCOMPARE(list("RR")->count(), 46);
        // Command2 is still the default from the last pick, in RR. A reset neither clears the
        // default nor counts as a pick in Uout, though it moves that list to its first entry.
        QCOMPARE(defaultButton(), QStringLiteral("Command2"));
        QCOMPARE(form_->Hidden().Ub, std::string("12"));
        QCOMPARE(visiblePictures(), QStringList({"Image1", "Image6"}));
        QCOMPARE(caption("Label9"), QStringLiteral("500mA"));
    }
    // With no resistor chosen the Uout calculation does nothing.
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QCOMPARE(caption("Label7"), QStringLiteral("Uout ="));
}

void TestForm1::resetRightAfterStartUp()
{
    QVERIFY(fixture::pick(list("Uout"), "30,0"));
    QTest::mouseClick(button("Command4"), Qt::LeftButton);
    QCOMPARE(list("Uout")->currentText(), QStringLiteral("5,0"));
    // Still the 321 entries of the start-up list: a reset selects the first entry but does not
    // refill. Clicking Option1 would have made it 351.
    QCOMPARE(list("Uout")->count(), 321);
    QCOMPARE(defaultButton(), QStringLiteral("Command1"));
}

void TestForm1::defaultButtonAndEnter_data()
{
    QTest::addColumn<QStringList>("picks"); // "Uout:<entry>" or "RR:<entry>"
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("expectedDefault");
    QTest::addColumn<QString>("label4");
    QTest::addColumn<QString>("label7");

    QTest::newRow("Uout pick, Enter on Uout") << QStringList{"Uout:8,0"} << "Uout"
                                              << "Command1"
                                              << "R = 500 ohm"
                                              << "Uout =";
    QTest::newRow("RR pick, Enter on RR") << QStringList{"RR:100"} << "RR"
                                          << "Command2"
                                          << "R ="
                                          << "Uout = 5,60V";
    QTest::newRow("Uout then RR, Enter on Uout") << QStringList{"Uout:8,0", "RR:100"} << "Uout"
                                                 << "Command2"
                                                 << "R ="
                                                 << "Uout = 5,60V";
    QTest::newRow("RR then Uout, Enter on an option") << QStringList{"RR:100", "Uout:8,0"} << "Option3"
                                                      << "Command1"
                                                      << "R = 500 ohm"
                                                      << "Uout =";
    // Chosen again, 7805 would refill Uout and lose the user's 8,0.
    QTest::newRow("Uout pick, Enter on the chosen option") << QStringList{"Uout:8,0"} << "Option1"
                                                           << "Command1"
                                                           << "R = 500 ohm"
                                                           << "Uout =";
}

void TestForm1::defaultButtonAndEnter()
{
    QFETCH(QStringList, picks);
    QFETCH(QString, focus);
    QFETCH(QString, expectedDefault);
    QFETCH(QString, label4);
    QFETCH(QString, label7);

    for (const QString& pick : picks) {
        const QStringList parts = pick.split(QLatin1Char(':'));
        QVERIFY(fixture::pick(list(qPrintable(parts[0])), parts[1]));
    }
    QCOMPARE(defaultButton(), expectedDefault);
    QVERIFY(focusOn(qPrintable(focus)));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);

    QVERIFY(pressKey(Qt::Key_Return));
    QCOMPARE(caption("Label4"), label4);
    QCOMPARE(caption("Label7"), label7);
    QCOMPARE(defaultButton(), expectedDefault);
    // The number pad's Enter is the same key.
    find<QLabel>(*form_, "Label4")->setText(QString());
    find<QLabel>(*form_, "Label7")->setText(QString());
    QVERIFY(pressKey(Qt::Key_Enter, Qt::KeypadModifier));
    QCOMPARE(caption("Label4").isEmpty(), label4 == QLatin1String("R ="));
    QCOMPARE(caption("Label7").isEmpty(), label7 == QLatin1String("Uout ="));
}

void TestForm1::enterWithoutDefaultDoesNothing()
{
    for (const char* focus : {"Uout", "RR", "Option1", "Option3"}) {
        QVERIFY(focusOn(focus));
        QVERIFY(pressKey(Qt::Key_Return));
        QCOMPARE(caption("Label4"), QStringLiteral("R ="));
        QCOMPARE(caption("Label7"), QStringLiteral("Uout ="));
        // Enter neither opens a list nor chooses an option.
        QVERIFY(!list("Uout")->view()->isVisible());
        QVERIFY(!list("RR")->view()->isVisible());
        QVERIFY(find<QRadioButton>(*form_, "Option1")->isChecked());
        QCOMPARE(list("Uout")->count(), 321);
        QCOMPARE(defaultButton(), QString());
    }
}

void TestForm1::enterOnFocusedButtonPressesIt()
{
    QVERIFY(fixture::pick(list("Uout"), "8,0"));
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QCOMPARE(caption("Label4"), QStringLiteral("R = 500 ohm"));

    QVERIFY(focusOn(button("Command4")));
    QVERIFY(pressKey(Qt::Key_Return));
    QCOMPARE(caption("Label4"), QStringLiteral("R ="));
    QCOMPARE(defaultButton(), QStringLiteral("Command1"));

    QVERIFY(focusOn(button("Command1")));
    QVERIFY(pressKey(Qt::Key_Return));
    QCOMPARE(caption("Label4"), QStringLiteral("R = 0 ohm"));
}

void TestForm1::spaceKeepsThePlatformsMeaning()
{
    QVERIFY(focusOn(list("RR")));
    QVERIFY(pressKey(Qt::Key_Space));
    QVERIFY(QTest::qWaitForWindowExposed(list("RR")->view()->window()));
    list("RR")->hidePopup();

    QVERIFY(focusOn("Option3"));
    QVERIFY(pressKey(Qt::Key_Space));
    QVERIFY(find<QRadioButton>(*form_, "Option3")->isChecked());
    QCOMPARE(form_->Hidden().Ub, std::string("8"));
}

void TestForm1::keysInAnOpenList_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pressReachesTheList");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("Enter takes the entry") << int(Qt::Key_Return) << false << "8,0";
    QTest::newRow("Esc closes the list") << int(Qt::Key_Escape) << false << "5,0";
    // Some platforms deliver the key's press to the window the popup belongs
    // to, after the popup has acted on the key and closed.
    QTest::newRow("Enter, press delivered to the list") << int(Qt::Key_Return) << true << "8,0";
    QTest::newRow("Esc, press delivered to the list") << int(Qt::Key_Escape) << true << "5,0";
}

// In an open list Enter and Esc act as the list's own keys and go no further.
void TestForm1::keysInAnOpenList()
{
    QFETCH(int, key);
    QFETCH(bool, pressReachesTheList);
    QFETCH(QString, chosen);

    QSignalSpy ended(form_.get(), &Form1::ended);
    QComboBox* const uout = list("Uout");
    uout->showPopup();
    QAbstractItemView* const view = uout->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    view->setCurrentIndex(uout->model()->index(uout->findText(QStringLiteral("8,0")), 0));
    if (pressReachesTheList) {
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier);
        QApplication::sendEvent(view, &override);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(uout, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(uout, &release);
    } else {
        QTest::keyClick(view, Qt::Key(key));
    }

    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(uout->currentText(), chosen);
    QCOMPARE(caption("Label4"), QStringLiteral("R ="));
    QCOMPARE(defaultButton(), key == Qt::Key_Return ? QStringLiteral("Command1") : QString());
    QCOMPARE(ended.count(), 0);
    QVERIFY(form_->isVisible());

    // The next Enter is the window's again.
    QVERIFY(focusOn(uout));
    QVERIFY(pressKey(Qt::Key_Return));
    QCOMPARE(caption("Label4"), key == Qt::Key_Return ? QStringLiteral("R = 500 ohm") : QStringLiteral("R ="));
}

// The key tests run again on X11 under each desktop setting that changes
// Qt's keys (FORM1_TEST_DESKTOP names what it should do); this proves that
// the setting reached Qt, so that their passing means something.
void TestForm1::desktopSettingTookEffect()
{
    const QString desktop = qEnvironmentVariable("FORM1_TEST_DESKTOP");
    if (desktop.isEmpty())
        QSKIP("runs only under a desktop setting");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));

    // Under GNOME's key handling Enter opens a plain list.
    QWidget bare;
    auto* combo = new QComboBox(&bare);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Return);
    const bool opened = combo->view()->isVisible();
    combo->hidePopup();
    QCOMPARE(opened, desktop == QLatin1String("gnome"));

    // Each desktop's theme orders a dialog's buttons its own way.
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    buttons.resize(400, 40);
    buttons.show();
    QVERIFY(QTest::qWaitForWindowExposed(&buttons));
    QList<std::pair<int, QString>> order;
    for (QAbstractButton* each : buttons.buttons())
        order.append({each->x(), each->text().remove(QLatin1Char('&'))});
    std::sort(order.begin(), order.end());
    QStringList texts;
    for (const auto& each : order)
        texts << each.second;
    const QHash<QString, QStringList> expected = {
        {QStringLiteral("plain"), {"OK", "Cancel", "Help"}},
        {QStringLiteral("kde"), {"Help", "OK", "Cancel"}},
        {QStringLiteral("gnome"), {"Help", "Cancel", "OK"}},
    };
    QVERIFY2(expected.contains(desktop), qPrintable(desktop));
    QCOMPARE(texts, expected.value(desktop));
}

void TestForm1::platformBesideWayland_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("expected");

    QTest::newRow("X11 beside Wayland") << ""
                                        << ":0"
                                        << "wayland-0"
                                        << ""
                                        << "xcb;wayland";
    QTest::newRow("Wayland session") << ""
                                     << ":0"
                                     << ""
                                     << "wayland"
                                     << "xcb;wayland";
    QTest::newRow("the user's platform") << "wayland"
                                         << ":0"
                                         << "wayland-0"
                                         << "wayland"
                                         << "wayland";
    QTest::newRow("Wayland alone") << ""
                                   << ""
                                   << "wayland-0"
                                   << "wayland"
                                   << "";
    QTest::newRow("X11 alone") << ""
                               << ":0"
                               << ""
                               << "x11"
                               << "";
}

void TestForm1::platformBesideWayland()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, sessionType);
    QFETCH(QString, expected);

    const std::pair<const char*, QString> variables[] = {{"QT_QPA_PLATFORM", platform},
                                                         {"DISPLAY", display},
                                                         {"WAYLAND_DISPLAY", waylandDisplay},
                                                         {"XDG_SESSION_TYPE", sessionType}};
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved;
    for (const auto& [name, value] : variables) {
        saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }
    window::PreferX11BesideWayland();
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (const auto& [name, value] : saved) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    QCOMPARE(chosen, expected);
}

void TestForm1::keysPressButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("label4");
    QTest::addColumn<QString>("label7");
    QTest::addColumn<bool>("ends");

    QTest::newRow("Alt+R runs the R calculation") << int(Qt::Key_R) << int(Qt::AltModifier) << "R = 0 ohm"
                                                  << "before" << false;
    QTest::newRow("Alt+U runs the Uout calculation") << int(Qt::Key_U) << int(Qt::AltModifier) << "before"
                                                     << "Uout = 11,00V" << false;
    QTest::newRow("Alt+T resets") << int(Qt::Key_T) << int(Qt::AltModifier) << "R ="
                                  << "Uout =" << false;
    QTest::newRow("Alt+A ends") << int(Qt::Key_A) << int(Qt::AltModifier) << "before"
                                << "before" << true;
    QTest::newRow("Esc ends") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "before"
                              << "before" << true;
}

void TestForm1::keysPressButtons()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, label4);
    QFETCH(QString, label7);
    QFETCH(bool, ends);

    QVERIFY(fixture::pick(list("RR"), "1000"));
    find<QLabel>(*form_, "Label4")->setText(QStringLiteral("before"));
    find<QLabel>(*form_, "Label7")->setText(QStringLiteral("before"));
    QVERIFY(focusOn(list("Uout")));

    QSignalSpy ended(form_.get(), &Form1::ended);
    QVERIFY(pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
    // An access key presses its button as a click does, after the press shows.
    QTRY_COMPARE(ended.count(), ends ? 1 : 0);
    QTRY_COMPARE(caption("Label4"), label4);
    QTRY_COMPARE(caption("Label7"), label7);
    QCOMPARE(form_->isVisible(), !ends);
}

void TestForm1::exitEndsAtOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Command3 clicked") << "click";
    QTest::newRow("window closed") << "close";
}

void TestForm1::exitEndsAtOnce()
{
    QFETCH(QString, how);
    QSignalSpy ended(form_.get(), &Form1::ended);
    if (how == QLatin1String("click"))
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
    else
        QVERIFY(form_->close());
    // Exactly one signal, whether the button or the window's own close started the end.
    QCOMPARE(ended.count(), 1);
    QVERIFY(!form_->isVisible());

    // Nothing runs after the end.
    find<QLabel>(*form_, "Label4")->setText(QStringLiteral("R = 1 ohm"));
    // click() presses the button from code, which works although the window is hidden. A reset
    // that still ran would turn Label4 into "R =".
    button("Command4")->click();
    QCOMPARE(caption("Label4"), QStringLiteral("R = 1 ohm"));
    QCOMPARE(ended.count(), 1);
}

void TestForm1::tabOrder_data()
{
    QTest::addColumn<QString>("chosenByClick");
    QTest::addColumn<QStringList>("cycle");

    // Each option group is one stop of the tab order, at its chosen button.
    QTest::newRow("at start") << QString() << QStringList{"Uout",     "Option1",  "Command1", "RR",
                                                          "Command2", "Option12", "Command3", "Command4"};
    QTest::newRow("after choosing 7905 and 79xx")
        << "Option16+Option15"
        << QStringList{"Uout", "Command1", "RR", "Command2", "Command3", "Option15", "Option16", "Command4"};
}

void TestForm1::tabOrder()
{
    QFETCH(QString, chosenByClick);
    QFETCH(QStringList, cycle);

    if (!chosenByClick.isEmpty()) {
        for (const QString& option : chosenByClick.split(QLatin1Char('+')))
            choose(option);
        QVERIFY(focusOn(list("Uout")));
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Uout"));
    QStringList seen;
    for (int i = 0; i < cycle.size(); ++i) {
        QVERIFY(pressKey(Qt::Key_Tab));
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, cycle.mid(1) + QStringList{"Uout"});

    seen.clear();
    for (int i = 0; i < cycle.size(); ++i) {
        QVERIFY(pressKey(Qt::Key_Backtab, Qt::ShiftModifier));
        seen << QApplication::focusWidget()->objectName();
    }
    QStringList backward = cycle;
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(seen, backward);
}

void TestForm1::geometryAsStored()
{
    for (const window::ControlRow& row : window::Form1Controls) {
        const QString name = texts::qs(row.name);
        const QWidget* widget = find(*form_, qPrintable(name));
        const QString container = texts::qs(row.container);
        QCOMPARE(widget->parentWidget()->objectName(), container.isEmpty() ? QString() : container);
        const QRect stored = window::PixelRect(row);
        if (row.kind == window::ControlKind::Label) {
            // Sized to its text, from its stored top (and left, unless centred).
            QCOMPARE(widget->y(), stored.y());
            if (!(row.flags & window::TextCentred))
                QCOMPARE(widget->x(), stored.x());
            continue;
        }
        QCOMPARE(widget->geometry(), stored);
    }

    // A few places in pixels, straight from the stored twips.
    QCOMPARE(find(*form_, "RR")->geometry(), QRect(56, 125, 65, 21));
    QCOMPARE(find(*form_, "Option24")->geometry(), QRect(72, 152, 49, 17));
    QCOMPARE(find(*form_, "Frame3")->geometry(), QRect(8, 128, 57, 41));
    QCOMPARE(find(*form_, "Command3")->geometry(), QRect(696, 184, 81, 25));
    QCOMPARE(find(*form_, "Line1")->geometry(), QRect(16, 111, 128, 3));
    QCOMPARE(find(*form_, "Line2")->geometry(), QRect(64, 16, 1, 152));
    QCOMPARE(find(*form_, "Line3")->geometry(), QRect(8, 76, 56, 1));

    // Room for each picture unscaled, inside a border of two pixels.
    for (const QString& name : Pictures) {
        const auto* box = find<QLabel>(*form_, qPrintable(name));
        const QSize picture
            = name == QLatin1String("Image1") || name == QLatin1String("Image8") ? QSize(220, 167) : QSize(167, 167);
        QCOMPARE(box->contentsRect(), QRect(QPoint(2, 2), picture));
        QVERIFY(!box->hasScaledContents());
    }
}

void TestForm1::pictureWhenShown_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    const QSize circuit(220, 167);
    const QSize package(167, 167);
    QTest::newRow("positive circuit at start") << QString() << "Image1" << circuit;
    QTest::newRow("78xx package at start") << QString() << "Image2" << package;
    QTest::newRow("7905 shows the negative circuit") << "Option16"
                                                     << "Image8" << circuit;
    QTest::newRow("78Mxx") << "Option11"
                           << "Image3" << package;
    QTest::newRow("78Lxx") << "Option10"
                           << "Image4" << package;
    QTest::newRow("79Lxx") << "Option13"
                           << "Image5" << package;
    QTest::newRow("79Mxx") << "Option14"
                           << "Image6" << package;
    QTest::newRow("79xx") << "Option15"
                          << "Image7" << package;
}

// The box shows its own picture, pixel for pixel and unscaled, from the
// first time it appears.
void TestForm1::pictureWhenShown()
{
    QFETCH(QString, option);
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    if (!option.isEmpty())
        choose(option);
    auto* const box = find<QLabel>(*form_, qPrintable(picture));
    QVERIFY(box->isVisible());
    const QImage stored
        = QImage(QStringLiteral(":/pictures/%1.png").arg(picture)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(stored.size(), size);
    QCOMPARE(box->pixmap().toImage().convertToFormat(QImage::Format_RGB32), stored);
    const QImage drawn = box->grab(box->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn, stored);
}

// The window's icon holds both images of the icon file, unchanged.
void TestForm1::windowIconHasBothSizes()
{
    const QIcon icon = form_->windowIcon();
    QList<QSize> sizes = icon.availableSizes();
    // Sorted by width because the order in which an icon lists its sizes is not the point of the
    // test.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, QList<QSize>({QSize(16, 16), QSize(32, 32)}));
    QImageReader file(QStringLiteral(":/pictures/icon.ico"));
    QCOMPARE(file.imageCount(), 2);
    for (int i = 0; i < file.imageCount(); ++i) {
        // Each image of the file is compared with the icon at its own size, so neither can be a
        // scaled copy of the other.
        QVERIFY(file.jumpToImage(i));
        const QImage stored = file.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(icon.pixmap(stored.size()).toImage().convertToFormat(QImage::Format_RGB32), stored);
    }
}

void TestForm1::captionsShowWhole()
{
    const QFontInfo face(find(*form_, "Option10")->font());
    QCOMPARE(face.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(face.pixelSize(), 11);
    QVERIFY(QFontInfo(find(*form_, "Frame1")->font()).bold());
    QVERIFY(!face.bold());

    for (auto* option : form_->findChildren<QRadioButton*>()) {
        QStyleOptionButton style;
        style.initFrom(option);
        const QRect text = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
        QVERIFY2(text.width() >= option->fontMetrics().horizontalAdvance(option->text()),
                 qPrintable(option->objectName()));
    }
    for (auto* button : form_->findChildren<QPushButton*>())
        QVERIFY2(button->width() >= button->sizeHint().width() - 2 * 8, qPrintable(button->objectName()));
    for (auto* frame : form_->findChildren<QGroupBox*>()) {
        QVERIFY2(frame->width() > frame->fontMetrics().horizontalAdvance(frame->title()) + 8,
                 qPrintable(frame->objectName()));
    }
}

void TestForm1::messages_data()
{
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unchangedLabel");
    QTest::addColumn<std::string>("hiddenResult");

    QTest::newRow("R below zero") << "Uout"
                                  << "4,0"
                                  << "Uout kan alleen groter zijn dan of gelijk zijn aan de nominale "
                                     "uitgangsspanning!"
                                  << "Label4" << std::string("-167");
    QTest::newRow("resistor below zero") << "RR"
                                         << "-10"
                                         << "De aangegeven weerstandswaarde is kleiner dan nul!"
                                         << "Label7" << std::string("4,94");
}

// The lists never hold such a value, so the test appends one.
void TestForm1::messages()
{
    QFETCH(QString, listName);
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(QString, unchangedLabel);
    QFETCH(std::string, hiddenResult);

    QComboBox* const input = list(qPrintable(listName));
    input->addItem(entry);
    // Selecting from code is not a user's pick, so the entry becomes the current one without the
    // resets that follow a pick.
    input->setCurrentIndex(input->count() - 1);
    find<QLabel>(*form_, qPrintable(unchangedLabel))->setText(QStringLiteral("before"));
    QPushButton* const run = button(listName == QLatin1String("Uout") ? "Command1" : "Command2");
    // The focus starts on the button, so that finding it on the list afterwards proves the message
    // handling moved it.
    run->setFocus();

    fixture::SeenMessage message;
    // Must come before the click. The message box runs its own event loop inside the click, and
    // only the watchdog's timer can press OK there and let mouseClick return. Without this order
    // the box would count as unexpected.
    watchdog_->ExpectMessage(&message);
    QTest::mouseClick(run, Qt::LeftButton);

    QVERIFY(message.seen);
    QCOMPARE(message.text, text);
    QCOMPARE(message.title, QStringLiteral("Invoerfout"));
    QCOMPARE(message.icon, QMessageBox::Warning);
    QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Asks the window for its focus widget and not the application, so the answer does not depend
    // on the window being active again after the box has closed.
    QCOMPARE(form_->focusWidget(), input);
    QCOMPARE(caption(qPrintable(unchangedLabel)), QStringLiteral("before"));
    const auto& hidden = form_->Hidden();
    // The calculated value stays in the hidden field even when the message appears, while the
    // label keeps its marker.
    QCOMPARE(listName == QLatin1String("Uout") ? hidden.Text3 : hidden.Text1, hiddenResult);
}

void TestForm1::clicksOnPassiveControlsChangeNothing()
{
    // Gives the window a result and a default button that a stray reaction could spoil: (9 - 5) /
    // 0.006 = 667.
    QVERIFY(fixture::pick(list("Uout"), "9,0"));
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    const QString label4 = caption("Label4");
    const QString uout = list("Uout")->currentText();

    for (const char* name : {"Image1", "Image2", "Label4", "Label9", "Frame1", "Frame3", "Line1"})
        QTest::mouseClick(find(*form_, name), Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseClick(form_.get(), Qt::LeftButton, {}, QPoint(400, 200));

    QCOMPARE(caption("Label4"), label4);
    QCOMPARE(list("Uout")->currentText(), uout);
    QCOMPARE(defaultButton(), QStringLiteral("Command1"));
    QCOMPARE(visiblePictures(), QStringList({"Image1", "Image2"}));
    QVERIFY(find<QRadioButton>(*form_, "Option1")->isChecked());
}

void TestForm1::actionDuringAFill_data()
{
    QTest::addColumn<QString>("action"); // a control clicked, "Down" on Uout, "Esc" or "close"
    QTest::addColumn<bool>("ends");
    QTest::addColumn<std::string>("ub");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("uoutText");
    QTest::addColumn<QString>("rrText");
    QTest::addColumn<QString>("label9");
    QTest::addColumn<QString>("defaultAfter");
    QTest::addColumn<QStringList>("pictures"); // none visible once the window is closed
    QTest::addColumn<QString>("voltageOption");
    QTest::addColumn<QList<int>>("countsAtClear");

    const QList<int> oneFill{321};
    QTest::newRow("choosing 7905") << "Option16" << false << std::string("5") << 351 << "5,0"
                                   << "100"
                                   << "1000mA"
                                   << "Command2" << QStringList{"Image2", "Image8"} << "Option16"
                                   << QList<int>{321, 281};
    QTest::newRow("choosing 79Lxx") << "Option13" << false << std::string("12") << 281 << "12,0"
                                    << "100"
                                    << "100mA"
                                    << "Command2" << QStringList{"Image1", "Image5"} << "Option6" << oneFill;
    QTest::newRow("a pick in Uout") << "Down" << false << std::string("12") << 281 << "12,1"
                                    << "100"
                                    << "1000mA"
                                    << "Command1" << QStringList{"Image1", "Image2"} << "Option6" << oneFill;
    QTest::newRow("Reset") << "Command4" << false << std::string("12") << 281 << "12,0" << QString() << "1000mA"
                           << "Command2" << QStringList{"Image1", "Image2"} << "Option6" << oneFill;
    QTest::newRow("Esc") << "Esc" << true << std::string("12") << 281 << "12,0"
                         << "100"
                         << "1000mA"
                         << "Command2" << QStringList() << "Option6" << oneFill;
    QTest::newRow("closing the window") << "close" << true << std::string("12") << 281 << "12,0"
                                        << "100"
                                        << "1000mA"
                                        << "Command2" << QStringList() << "Option6" << oneFill;
}

void TestForm1::act(const QString& action)
{
    QComboBox* const uout = list("Uout");
    if (action == QLatin1String("Down")) {
        uout->setFocus();
        QTest::keyClick(uout, Qt::Key_Down);
    } else if (action == QLatin1String("Esc")) {
        QTest::keyClick(uout, Qt::Key_Escape);
    } else if (action == QLatin1String("close")) {
        QVERIFY(!form_->close());
    } else {
        QTest::mouseClick(find(*form_, qPrintable(action)), Qt::LeftButton);
    }
}

// An action that reaches the window while "7812" fills the Uout list: it is
// not acted on while the fill runs, no second fill starts inside the first,
// and it takes effect as soon as the fill's handler has ended.
void TestForm1::actionDuringAFill()
{
    QFETCH(QString, action);
    QFETCH(bool, ends);
    QFETCH(std::string, ub);
    QFETCH(int, entries);
    QFETCH(QString, uoutText);
    QFETCH(QString, rrText);
    QFETCH(QString, label9);
    QFETCH(QString, defaultAfter);
    QFETCH(QStringList, pictures);
    QFETCH(QString, voltageOption);
    QFETCH(QList<int>, countsAtClear);

    QVERIFY(fixture::pick(list("RR"), "100"));
    QComboBox* const uout = list("Uout");
    QList<int> cleared;
    connect(uout->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [&] { cleared << uout->count(); });
    QSignalSpy ended(form_.get(), &Form1::ended);
    QString uoutAtEnd;
    connect(form_.get(), &Form1::ended, this,
            [&] { uoutAtEnd = QStringLiteral("%1 %2").arg(uout->count()).arg(uout->currentText()); });

    struct Seen {
        int entries = 0; // when the action came
        std::string ub;
        QString rr, label9, defaultButton, uoutText;
        QStringList pictures;
        int ended = 0;
    };
    std::optional<Seen> during;
    QTimer inFill;
    inFill.setInterval(0);
    connect(&inFill, &QTimer::timeout, this, [&] {
        const bool filling = form_->Hidden().Ub == "12" && uout->count() >= 10 && uout->count() < 281;
        if (during || !filling)
            return;
        act(action);
        during = Seen{uout->count(),   form_->Hidden().Ub,  list("RR")->currentText(), caption("Label9"),
                      defaultButton(), uout->currentText(), visiblePictures(),         int(ended.count())};
    });
    inFill.start();
    choose("Option6");
    inFill.stop();

    QVERIFY(during);
    QVERIFY(during->entries < 281);
    QCOMPARE(during->ub, std::string("12"));
    QCOMPARE(during->rr, QStringLiteral("100"));
    QCOMPARE(during->label9, QStringLiteral("1000mA"));
    QCOMPARE(during->defaultButton, QStringLiteral("Command2"));
    QCOMPARE(during->uoutText, QString());
    QCOMPARE(during->pictures, QStringList({"Image1", "Image2"}));
    QCOMPARE(during->ended, 0);

    // The fill's handler has ended and the action waits its turn in the queue.
    QCOMPARE(form_->Hidden().Ub, std::string("12"));
    QCOMPARE(uout->count(), 281);
    QCOMPARE(uout->currentText(), QStringLiteral("12,0"));
    QCOMPARE(list("RR")->currentText(), QStringLiteral("100"));
    QCOMPARE(caption("Label9"), QStringLiteral("1000mA"));
    QCOMPARE(defaultButton(), QStringLiteral("Command2"));
    QCOMPARE(ended.count(), 0);
    QCoreApplication::processEvents();

    // Every fill ran whole: each clear found a complete list.
    QCOMPARE(cleared, countsAtClear);
    QCOMPARE(form_->Hidden().Ub, ub);
    QCOMPARE(uout->count(), entries);
    QCOMPARE(uout->currentText(), uoutText);
    QCOMPARE(list("RR")->currentText(), rrText);
    QCOMPARE(caption("Label9"), label9);
    QCOMPARE(defaultButton(), defaultAfter);
    QCOMPARE(visiblePictures(), pictures);
    QVERIFY(find<QRadioButton>(*form_, qPrintable(voltageOption))->isChecked());
    QCOMPARE(ended.count(), ends ? 1 : 0);
    QCOMPARE(form_->isVisible(), !ends);
    if (ends)
        QCOMPARE(uoutAtEnd, QStringLiteral("%1 %2").arg(entries).arg(uoutText));
}

// Events posted to the controls before a voltage-type choice reach them while
// its fill lets pending events run: none of them is acted on during the
// fill, and each is afterwards, in the order it was posted.
void TestForm1::postedInputWaitsForTheFill()
{
    QVERIFY(fixture::pick(list("RR"), "100"));
    QComboBox* const uout = list("Uout");
    const auto postClick = [](QWidget* control) {
        const QPoint centre = control->rect().center();
        const QPoint global = control->mapToGlobal(centre);
        QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                             Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                             Qt::NoButton, Qt::NoModifier));
    };
    QCoreApplication::postEvent(uout, new QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier));
    QCoreApplication::postEvent(uout, new QKeyEvent(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier));
    postClick(find(*form_, "Option13"));
    postClick(button("Command4"));

    // What each control's reaction found when it ran: the list it saw.
    QStringList acted;
    const auto log = [&](const QString& what) {
        acted << QStringLiteral("%1 with %2 entries, %3").arg(what).arg(uout->count()).arg(uout->currentText());
    };
    connect(uout, &QComboBox::activated, this, [&] { log(QStringLiteral("Uout pick")); });
    connect(find<QRadioButton>(*form_, "Option13"), &QRadioButton::clicked, this,
            [&] { log(QStringLiteral("79Lxx")); });
    connect(button("Command4"), &QPushButton::clicked, this, [&] { log(QStringLiteral("Reset")); });
    // Looks at the window each time the fill lets pending events run.
    QStringList midFill;
    int looks = 0;
    QTimer inFill;
    inFill.setInterval(0);
    connect(&inFill, &QTimer::timeout, this, [&] {
        if (form_->Hidden().Ub != "12" || uout->count() >= 281)
            return;
        ++looks;
        if (uout->currentIndex() != -1 || list("RR")->currentText() != QLatin1String("100")
            || caption("Label9") != QLatin1String("1000mA") || defaultButton() != QLatin1String("Command2"))
            midFill << QStringLiteral("at entry %1: Uout %2, RR %3, Label9 %4, default %5")
                           .arg(uout->count())
                           .arg(uout->currentText(), list("RR")->currentText(), caption("Label9"), defaultButton());
    });

    inFill.start();
    choose("Option6");
    inFill.stop();
    QVERIFY(looks > 0);
    QCOMPARE(midFill.join("; "), QString());
    QCOMPARE(acted, QStringList());
    QCOMPARE(uout->count(), 281);
    QCOMPARE(uout->currentText(), QStringLiteral("12,0"));

    QCoreApplication::processEvents();
    QCOMPARE(acted, QStringList({"Uout pick with 281 entries, 40,0", "79Lxx with 281 entries, 40,0",
                                 "Reset with 281 entries, 12,0"}));
    QCOMPARE(uout->currentText(), QStringLiteral("12,0"));
    QCOMPARE(list("RR")->currentIndex(), -1);
    QCOMPARE(defaultButton(), QStringLiteral("Command1"));
    QCOMPARE(caption("Label9"), QStringLiteral("100mA"));
    QCOMPARE(visiblePictures(), QStringList({"Image1", "Image5"}));
}

void TestForm1::closeDuringTheStartUpFill()
{
    // A second window of its own, because the one made by init() has already finished its start-up
    // and cannot be caught filling.
    Form1 starting;
    auto* const uout = find<QComboBox>(starting, "Uout");
    QSignalSpy ended(&starting, &Form1::ended);
    int entriesWhenClosed = 0;
    int entriesWhenEnded = 0;
    connect(&starting, &Form1::ended, this, [&] { entriesWhenEnded = uout->count(); });
    QTimer inFill;
    inFill.setInterval(0);
    connect(&inFill, &QTimer::timeout, this, [&] {
        // Asks for the close once only, as soon as ten entries are in. The zero in
        // entriesWhenClosed doubles as the mark that it has not been asked yet.
        if (entriesWhenClosed == 0 && uout->count() >= 10) {
            entriesWhenClosed = uout->count();
            starting.close();
        }
    });
    // Started before show(), so that it is already ticking when the start-up fill begins.
    inFill.start();
    starting.show();
    QTRY_COMPARE(ended.count(), 1);
    // The close was asked for with the list incomplete, yet the end came only with all 321 entries
    // in and 5,0 chosen.
    QVERIFY(entriesWhenClosed < 321);
    QCOMPARE(entriesWhenEnded, 321);
    QCOMPARE(uout->currentText(), QStringLiteral("5,0"));
    QVERIFY(!starting.isVisible());
}

// QTEST_MAIN creates the application object before any slot runs. The moc output is included after
// it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
