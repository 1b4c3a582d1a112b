#include "calculator/calculations.h"
#include "calculator/tables.h"
#include "tests/test_texts.h"
#include "tests/window/form1_fixture.h"
#include "window/form1.h"
#include "window/form_runtime.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

// Random user actions on the real window, checked after every one of them
// against a small model of what the window must show. Repeatable: the same
// seed gives the same actions. SOAK_SEED and SOAK_ACTIONS override the
// defaults for a longer or a different run.
namespace {

using calculator::CurrentType;
using calculator::VoltageType;
using texts::qs;

constexpr std::uint32_t DefaultSeed = 78790;
constexpr int DefaultActionCount = 20000;

// An unset variable gives an empty text, which does not convert, so it ends in the fallback just
// as "12x" or a number too large for 64 bits does. The callers narrow the result to 32 bits or to
// int.
std::uint64_t environmentNumber(const char* name, std::uint64_t fallback)
{
    const QByteArray text = qgetenv(name);
    bool ok = false;
    const std::uint64_t value = text.toULongLong(&ok);
    return ok ? value : fallback;
}

// The Uout list from a whole number of volts up to the limit, counted in
// tenths so that no rounding of the window's own arithmetic leaks in.
QStringList voltageList(int firstVolts, int limitVolts)
{
    QStringList entries;
    for (int tenths = firstVolts * 10; tenths <= limitVolts * 10; ++tenths)
        entries << texts::tenthsText(tenths);
    return entries;
}

// The button that Enter presses when no command button has the focus. The model starts at None and
// leaves it with the first list pick; neither a reset nor a new voltage type brings None back.
enum class DefaultButton { None, Command1, Command2 };

// What the window must show, kept by the test from the actions alone.
struct Expected {
    const VoltageType* voltage = nullptr; // none acted on since start-up
    // The window must come up with the third row of the table chosen, since the start-up check
    // already compares against it.
    const CurrentType* current = &calculator::CurrentTypes[2];
    int uoutIndex = 0;
    int rrIndex = -1;
    QString label4 = QStringLiteral("R =");
    QString label7 = QStringLiteral("Uout =");
    QString label8;
    DefaultButton defaultButton = DefaultButton::None;
    // A running total that is never set back; checkInvariants holds it against closedMessages_,
    // which also only grows.
    int messages = 0;

    // These three give the start-up state while voltage is null. That state is not the same as a
    // chosen 5 volt row: its Uout list ends at 37 volts instead of 40, so null must stay distinct
    // from a table row.
    std::string ub() const { return voltage ? std::string(voltage->ubText) : std::string("5"); }
    QString circuit() const { return voltage ? qs(voltage->circuitShown) : QStringLiteral("Image1"); }
    QString voltageOption() const { return voltage ? qs(voltage->option) : QStringLiteral("Option1"); }
};

// Where a key on a closed drop-down list moves its choice; -1 for no move.
int keyTarget(int key, int current, int count)
{
    // With nothing chosen (current -1), Down gives 0 and is a move, while Up gives -2 and is none.
    // Down on the last entry gives count, Home on entry 0 gives the entry already chosen, and End
    // on an empty list gives -1; all of these count as no move.
    int target = -1;
    switch (key) {
    case Qt::Key_Down: target = current + 1; break;
    case Qt::Key_Up: target = current - 1; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = count - 1; break;
    default: break;
    }
    return (target >= 0 && target < count && target != current) ? target : -1;
}

QString keyName(int key)
{
    switch (key) {
    case Qt::Key_Down: return QStringLiteral("Down");
    case Qt::Key_Up: return QStringLiteral("Up");
    case Qt::Key_Home: return QStringLiteral("Home");
    case Qt::Key_End: return QStringLiteral("End");
    default: return QString::number(key);
    }
}

// Runs a check when the event loop delivers it: posted together with the
// actions that arrive during a fill, it sees the window in mid-fill.
class Probe : public QObject {
public:
    // The static local registers the number once, at first use, so every probe event carries the
    // same type, and Qt hands out a number that no other registered event has.
    static QEvent::Type type()
    {
        static const int registered = QEvent::registerEventType();
        return static_cast<QEvent::Type>(registered);
    }
    std::function<void()> check;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != type())
            return QObject::event(event);
        if (check)
            check();
        // True marks the event as handled. The check may run more than once: actionsDuringFill
        // posts two events to the same probe.
        return true;
    }
};

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomUserActions();
    void cleanupTestCase();

private:
    // The actions; each one updates the model with what it must cause.
    void clickVoltageOption(const VoltageType& row);
    void clickCurrentOption(const CurrentType& row);
    void pickByMouse(QComboBox* list);
    void keyOnFocusedList();
    void clickCommand(int number);
    void accessKey(int number);
    void pressEnter();
    void pressTab();
    void actionsDuringFill();

    // The model's side of the window's reactions.
    void expectVoltage(const VoltageType& row);
    void expectUoutPick(int index);
    void expectRRPick(int index);
    // A pick's reaction alone, without the choice the pick made.
    void expectUoutReaction();
    void expectRRReaction();
    void expectCommand(int number);
    void expectReset();

    void checkInvariants();
    // What the actions posted during a fill may change only after it.
    struct MidFill {
        int rrIndex;
        QString label9;
        DefaultButton defaultButton;
    };
    void checkMidFill(const VoltageType& row, const MidFill& before);

    QPoint optionPoint(QRadioButton* button) const;
    QWidget* control(const QString& name) const;
    QRadioButton* option(std::string_view name) const;
    QPushButton* command(int number) const;
    QStringList expectedUoutEntries() const;
    QString uoutText() const;
    QString rrText() const;
    QString where() const;

    std::unique_ptr<Form1> form_;
    QComboBox* uout_ = nullptr;
    QComboBox* rr_ = nullptr;
    Expected expected_;
    std::mt19937 random_;
    std::uint32_t seed_ = DefaultSeed;
    int actionNumber_ = 0;
    QString action_;
    std::map<int, QStringList> typeLists_;
    QStringList startUpList_;
    int midFillChecks_ = 0;
    int uoutClears_ = 0;
    QStringList midFillFaults_;
    // Any message box is closed at once; the model says whether one was due.
    fixture::Watchdog watchdog_{5};
    // Mutable so that the const lookups can fill this cache; the checks after each action ask for
    // the same controls again and again.
    mutable QHash<QString, QWidget*> controls_;
};

void SoakTest::initTestCase()
{
    fixture::prepareApplication();
    for (const VoltageType& row : calculator::VoltageTypes) {
        const int volts = std::stoi(std::string(row.ubText));
        typeLists_.emplace(volts, voltageList(volts, 40));
    }
    startUpList_ = voltageList(5, 37);

    form_ = fixture::startForm();
    QVERIFY(form_);
    uout_ = fixture::find<QComboBox>(*form_, "Uout");
    rr_ = fixture::find<QComboBox>(*form_, "RR");
    connect(uout_->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { ++uoutClears_; });
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(uout_->count(), 321);
    QCoreApplication::processEvents();
}

void SoakTest::cleanupTestCase()
{
    watchdog_.Pause();
    form_.reset();
}

// Looks the widget up by object name once and remembers the pointer. The name must belong to a
// child of the form, because callers use the result at once without a null test.
QWidget* SoakTest::control(const QString& name) const
{
    auto found = controls_.find(name);
    if (found == controls_.end())
        found = controls_.insert(name, form_->findChild<QWidget*>(name));
    return *found;
}

QRadioButton* SoakTest::option(std::string_view name) const
{
    // The cast is not checked at run time, so the name has to be that of a radio button; the
    // option names of the calculator tables are passed here.
    return static_cast<QRadioButton*>(control(qs(name)));
}

QPushButton* SoakTest::command(int number) const
{
    return static_cast<QPushButton*>(control(QStringLiteral("Command%1").arg(number)));
}

// Gives the middle of the round indicator in the button's own coordinates, as the current style
// places it. A click without a point would go to the middle of the widget, which may lie beyond
// the area where a radio button with a short caption reacts.
QPoint SoakTest::optionPoint(QRadioButton* button) const
{
    QStyleOptionButton styleOption;
    styleOption.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &styleOption, button).center();
}

// Before any voltage type is chosen, ub() is "5" as well, but looking that up in typeLists_ would
// give the list up to 40 volts; hence the separate case. Afterwards the row's ubText is turned
// into the key under which initTestCase stored its list.
QStringList SoakTest::expectedUoutEntries() const
{
    if (!expected_.voltage)
        return startUpList_;
    return typeLists_.at(std::stoi(expected_.ub()));
}

QString SoakTest::uoutText() const
{
    const QStringList entries = expectedUoutEntries();
    return expected_.uoutIndex < 0 ? QString() : entries.at(expected_.uoutIndex);
}

// Ends each failure text with the seed, the action's number and its description, which is what it
// takes to repeat the run up to that point.
QString SoakTest::where() const
{
    return QStringLiteral("seed %1, action %2: %3").arg(seed_).arg(actionNumber_).arg(action_);
}

// An index of -1 stands for no choice and gives an empty text, which expectCommand then hands to
// the calculation just as the window would.
QString SoakTest::rrText() const
{
    return expected_.rrIndex < 0 ? QString() : qs(calculator::ResistorList.at(expected_.rrIndex));
}

// Applies even when the option clicked was chosen already: the list is then expected at its first
// entry and the results cleared again. The resistor choice, the current type and the default
// button stay, so the fill's own selection of entry 0 must not count as a user's pick.
void SoakTest::expectVoltage(const VoltageType& row)
{
    expected_.voltage = &row;
    expected_.uoutIndex = 0;
    expected_.label4 = QStringLiteral("R =");
    expected_.label7 = QStringLiteral("Uout =");
    expected_.label8.clear();
}

void SoakTest::expectUoutPick(int index)
{
    expected_.uoutIndex = index;
    expectUoutReaction();
}

// Clears the result for R and Label8 but leaves Label7 alone; expectRRReaction does the mirror
// image with Label7 and leaves Label4.
void SoakTest::expectUoutReaction()
{
    expected_.label8.clear();
    expected_.label4 = QStringLiteral("R =");
    expected_.defaultButton = DefaultButton::Command1;
}

void SoakTest::expectRRPick(int index)
{
    expected_.rrIndex = index;
    expectRRReaction();
}

void SoakTest::expectRRReaction()
{
    expected_.label8.clear();
    expected_.label7 = QStringLiteral("Uout =");
    expected_.defaultButton = DefaultButton::Command2;
}

// Computes the outcome from the model's own texts and not from what the window shows, so a wrong
// choice in the window cannot hide itself. Only 1, 2 and 4 may be passed: any other number would
// be treated as 2.
void SoakTest::expectCommand(int number)
{
    if (number == 4) {
        expectReset();
        return;
    }
    if (number == 1) {
        const auto outcome = calculator::CalculateR(uoutText().toStdString(), expected_.ub());
        // An outcome without a label means that the label keeps its earlier text, so the model is
        // left as it is.
        if (outcome.label4)
            expected_.label4 = qs(*outcome.label4);
        expected_.messages += outcome.message ? 1 : 0;
        return;
    }
    const auto outcome = calculator::CalculateUout(rrText().toStdString(), expected_.ub());
    if (outcome.label7)
        expected_.label7 = qs(*outcome.label7);
    if (outcome.label8)
        expected_.label8 = qs(*outcome.label8);
    expected_.messages += outcome.message ? 1 : 0;
}

// Goes back to the first entry of the present Uout list and to no resistor. The voltage type, the
// current type and the default button survive a reset.
void SoakTest::expectReset()
{
    expected_.label8.clear();
    expected_.label4 = QStringLiteral("R =");
    expected_.label7 = QStringLiteral("Uout =");
    expected_.uoutIndex = 0;
    expected_.rrIndex = -1;
}

void SoakTest::clickVoltageOption(const VoltageType& row)
{
    // Set before the click, so that anything reported from here on names this action.
    action_ = QStringLiteral("mouse click on %1 (%2)").arg(qs(row.option), qs(row.caption));
    QRadioButton* const button = option(row.option);
    QTest::mouseClick(button, Qt::LeftButton, {}, optionPoint(button));
    expectVoltage(row);
}

void SoakTest::clickCurrentOption(const CurrentType& row)
{
    action_ = QStringLiteral("mouse click on %1 (%2)").arg(qs(row.option), qs(row.caption));
    QRadioButton* const button = option(row.option);
    QTest::mouseClick(button, Qt::LeftButton, {}, optionPoint(button));
    // Nothing else in the model changes: a current type affects the package picture, Label9 and
    // the chosen option, but neither the lists nor the results.
    expected_.current = &row;
}

void SoakTest::pickByMouse(QComboBox* list)
{
    const int index = std::uniform_int_distribution<int>(0, list->count() - 1)(random_);
    action_ = QStringLiteral("mouse pick of entry %1 in %2").arg(index).arg(list->objectName());
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* const view = list->view();
    if (!view->isVisible())
        QFAIL(qPrintable(QStringLiteral("the list did not open; %1").arg(where())));
    const QModelIndex entry = view->model()->index(index, list->modelColumn(), view->rootIndex());
    QCoreApplication::processEvents();
    // Away from the list's edges, where hovering would scroll it.
    view->scrollTo(entry, QAbstractItemView::PositionAtCenter);
    // The pointer goes to the entry and clicks it through the open list's
    // own window, the way the window system delivers a user's mouse.
    QWidget* const popup = view->window();
    QWindow* const popupWindow = popup->windowHandle();
    // An entry's text may be wider than the list, so aim inside the list;
    // and off its middle, since the list ignores a quick release right where
    // the click that opened it was, which its middle may be.
    const auto aim = [&] {
        return view->viewport()->mapTo(popup,
                                       QPoint(view->viewport()->width() / 4, view->visualRect(entry).center().y()));
    };
    QPoint spot = aim();
    // From elsewhere: a pointer already resting on the spot would not move,
    // and the list ignores a release that has not moved since it opened.
    // Below the entry, or above it where the list ends below it.
    const int away = 3 * view->visualRect(entry).height();
    QTest::mouseMove(popupWindow, spot + QPoint(0, spot.y() + away < popup->height() ? away : -away));
    QTest::mouseMove(popupWindow, spot);
    // Hovering may have scrolled the list by a line; aim again where it now lies.
    spot = aim();
    QTest::mouseMove(popupWindow, spot);
    QTest::mouseClick(popupWindow, Qt::LeftButton, {}, spot);
    if (view->isVisible())
        QFAIL(qPrintable(QStringLiteral("the list stayed open after the click; %1").arg(where())));
    if (list == uout_)
        expectUoutPick(index);
    else
        expectRRPick(index);
}

void SoakTest::keyOnFocusedList()
{
    auto* const list = qobject_cast<QComboBox*>(form_->focusWidget());
    // The cast gives null when the focus is on something other than a list. Tab is pressed
    // instead, so the focus wanders on and a later turn can find a list.
    if (list != uout_ && list != rr_) {
        pressTab();
        return;
    }
    static constexpr int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End};
    const int key = keys[std::uniform_int_distribution<int>(0, 3)(random_)];
    action_ = QStringLiteral("key %1 on %2").arg(keyName(key), list->objectName());
    // Position and count come from the model, so a window that has drifted from it shows up in the
    // next check instead of being copied into the expectation.
    const int current = list == uout_ ? expected_.uoutIndex : expected_.rrIndex;
    const int count = list == uout_ ? int(expectedUoutEntries().size()) : int(calculator::ResistorList.size());
    QTest::keyClick(list, Qt::Key(key));
    const int target = keyTarget(key, current, count);
    // A key that cannot move the choice must cause no reaction at all: results and default button
    // stay as they were.
    if (target < 0)
        return;
    if (list == uout_)
        expectUoutPick(target);
    else
        expectRRPick(target);
}

void SoakTest::clickCommand(int number)
{
    action_ = QStringLiteral("mouse click on Command%1").arg(number);
    QTest::mouseClick(command(number), Qt::LeftButton);
    expectCommand(number);
}

void SoakTest::accessKey(int number)
{
    static const std::map<int, Qt::Key> keys = {{1, Qt::Key_R}, {2, Qt::Key_U}, {4, Qt::Key_T}};
    action_ = QStringLiteral("access key of Command%1").arg(number);
    QPushButton* const button = command(number);
    // An access key works only in the active window; after a list's popup
    // the window system reports the window active again a little later.
    if (!fixture::settledActive(*form_))
        QFAIL(qPrintable(QStringLiteral("the window did not become active; %1").arg(where())));
    QTest::keyClick(form_.get(), keys.at(number), Qt::AltModifier);
    // An access key presses the button, which clicks once it comes up again.
    QElapsedTimer waited;
    waited.start();
    while (button->isDown() && waited.elapsed() < 2000)
        QTest::qWait(2);
    if (button->isDown())
        QFAIL(qPrintable(QStringLiteral("the button stayed down; %1").arg(where())));
    expectCommand(number);
}

void SoakTest::pressEnter()
{
    // Remembered before the key is sent, because the command may move the focus and the loop below
    // must judge by where Enter went.
    QWidget* const focus = form_->focusWidget();
    if (focus == command(3)) {
        pressTab(); // Enter would press Exit
        return;
    }
    action_ = QStringLiteral("Enter with the focus on %1").arg(focus ? focus->objectName() : QStringLiteral("nothing"));
    QTest::keyClick(focus ? focus : form_.get(), Qt::Key_Return);
    // A focused command button takes Enter for itself, even when another button is the default.
    // Only with the focus elsewhere does the default button act, and with none set nothing is
    // expected.
    for (const int number : {1, 2, 4}) {
        if (focus == command(number)) {
            expectCommand(number);
            return;
        }
    }
    if (expected_.defaultButton == DefaultButton::Command1)
        expectCommand(1);
    else if (expected_.defaultButton == DefaultButton::Command2)
        expectCommand(2);
}

void SoakTest::pressTab()
{
    const bool back = std::uniform_int_distribution<int>(0, 3)(random_) == 0;
    QWidget* const focus = form_->focusWidget();
    action_ = QStringLiteral("%1 from %2")
                  .arg(back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"),
                       focus ? focus->objectName() : QStringLiteral("nothing"));
    QTest::keyClick(focus ? focus : form_.get(), back ? Qt::Key_Backtab : Qt::Key_Tab);
}

// Mouse and key events posted before a voltage-type choice reach the window
// while that choice's fill lets pending events run. None of them may be
// acted on during the fill; each takes effect once it has ended, in order.
void SoakTest::actionsDuringFill()
{
    const VoltageType& row = calculator::VoltageTypes.at(
        std::uniform_int_distribution<std::size_t>(0, calculator::VoltageTypes.size() - 1)(random_));
    QStringList posted;
    Probe probe;
    const MidFill before{expected_.rrIndex, qs(expected_.current->ratedCurrent), expected_.defaultButton};
    probe.check = [this, &row, &before] { checkMidFill(row, before); };
    QCoreApplication::postEvent(&probe, new QEvent(Probe::type()));

    // What each posted action does to the model once the fill has ended.
    std::vector<std::function<void()>> held;
    const auto postClick = [](QWidget* control, QPoint where) {
        QCoreApplication::postEvent(control,
                                    new QMouseEvent(QEvent::MouseButtonPress, where, control->mapToGlobal(where),
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(control,
                                    new QMouseEvent(QEvent::MouseButtonRelease, where, control->mapToGlobal(where),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };
    const int count = std::uniform_int_distribution<int>(1, 4)(random_);
    for (int i = 0; i < count; ++i) {
        switch (std::uniform_int_distribution<int>(0, 5)(random_)) {
        case 0: {
            const VoltageType& other = calculator::VoltageTypes.at(
                std::uniform_int_distribution<std::size_t>(0, calculator::VoltageTypes.size() - 1)(random_));
            QRadioButton* const button = option(other.option);
            postClick(button, optionPoint(button));
            posted << QStringLiteral("click %1").arg(qs(other.option));
            held.push_back([this, &other] { expectVoltage(other); });
            break;
        }
        case 1: {
            const CurrentType& other = calculator::CurrentTypes.at(
                std::uniform_int_distribution<std::size_t>(0, calculator::CurrentTypes.size() - 1)(random_));
            QRadioButton* const button = option(other.option);
            postClick(button, optionPoint(button));
            posted << QStringLiteral("click %1").arg(qs(other.option));
            held.push_back([this, &other] { expected_.current = &other; });
            break;
        }
        case 2: {
            static constexpr int numbers[] = {1, 2, 4};
            const int number = numbers[std::uniform_int_distribution<int>(0, 2)(random_)];
            QPushButton* const button = command(number);
            postClick(button, button->rect().center());
            posted << QStringLiteral("click Command%1").arg(number);
            held.push_back([this, number] { expectCommand(number); });
            break;
        }
        case 3:
        case 4: {
            static constexpr int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End};
            const int key = keys[std::uniform_int_distribution<int>(0, 3)(random_)];
            QComboBox* const list = std::uniform_int_distribution<int>(0, 1)(random_) ? uout_ : rr_;
            QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
            QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
            posted << QStringLiteral("key %1 on %2").arg(keyName(key), list->objectName());
            // Moves on the list as it is when the key's turn comes.
            if (list == uout_) {
                held.push_back([this, key] {
                    const int target = keyTarget(key, expected_.uoutIndex, int(expectedUoutEntries().size()));
                    if (target >= 0)
                        expectUoutPick(target);
                });
            } else {
                held.push_back([this, key] {
                    const int target = keyTarget(key, expected_.rrIndex, int(calculator::ResistorList.size()));
                    if (target >= 0)
                        expectRRPick(target);
                });
            }
            break;
        }
        case 5: {
            // Posted clicks move no focus, and a message box gives it back to
            // a list: Enter presses the default button, if there is one.
            QCoreApplication::postEvent(form_.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            QCoreApplication::postEvent(form_.get(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
            posted << QStringLiteral("Enter");
            held.push_back([this] {
                if (expected_.defaultButton == DefaultButton::Command1)
                    expectCommand(1);
                else if (expected_.defaultButton == DefaultButton::Command2)
                    expectCommand(2);
            });
            break;
        }
        }
    }
    QCoreApplication::postEvent(&probe, new QEvent(Probe::type()));

    action_ = QStringLiteral("mouse click on %1 (%2) with posted [%3]")
                  .arg(qs(row.option), qs(row.caption), posted.join(QStringLiteral(", ")));
    QRadioButton* const button = option(row.option);
    QTest::mouseClick(button, Qt::LeftButton, {}, optionPoint(button));
    expectVoltage(row);
    // The held events come back as posted events once the fill has ended; one
    // that starts another fill holds the ones after it again.
    int fills = 0;
    do {
        fills = uoutClears_;
        QCoreApplication::processEvents();
    } while (fills != uoutClears_);
    for (const auto& reaction : held)
        reaction();
}

void SoakTest::checkMidFill(const VoltageType& row, const MidFill& before)
{
    ++midFillChecks_;
    const QStringList& entries = typeLists_.at(std::stoi(std::string(row.ubText)));
    QString fault;
    if (form_->Hidden().Ub != row.ubText)
        fault = QStringLiteral("Ub %1 during the fill of %2").arg(qs(form_->Hidden().Ub), qs(row.caption));
    else if (uout_->count() < 1 || uout_->count() > entries.size())
        fault = QStringLiteral("%1 entries during the fill").arg(uout_->count());
    for (int i = 0; fault.isEmpty() && i < uout_->count(); ++i) {
        if (uout_->itemText(i) != entries.at(i))
            fault = QStringLiteral("entry %1 is %2 during the fill").arg(i).arg(uout_->itemText(i));
    }
    // Nothing that the posted actions would change has changed yet.
    const QString label9 = static_cast<QLabel*>(control(QStringLiteral("Label9")))->text();
    const DefaultButton defaultButton = command(1)->isDefault()   ? DefaultButton::Command1
                                        : command(2)->isDefault() ? DefaultButton::Command2
                                                                  : DefaultButton::None;
    if (fault.isEmpty() && uout_->currentIndex() >= 0)
        fault = QStringLiteral("Uout chooses entry %1 during the fill").arg(uout_->currentIndex());
    if (fault.isEmpty() && rr_->currentIndex() != before.rrIndex)
        fault = QStringLiteral("RR chooses %1 during the fill, %2 before it")
                    .arg(rr_->currentIndex())
                    .arg(before.rrIndex);
    if (fault.isEmpty() && label9 != before.label9)
        fault = QStringLiteral("Label9 \"%1\" during the fill, \"%2\" before it").arg(label9, before.label9);
    if (fault.isEmpty() && defaultButton != before.defaultButton)
        fault = QStringLiteral("the default button changed during the fill");
    if (!fault.isEmpty())
        midFillFaults_ << QStringLiteral("%1 (%2)").arg(fault, action_);
}

void SoakTest::checkInvariants()
{
    const auto fail = [this](const QString& what) { return QStringLiteral("%1; %2").arg(what, where()); };
#define SOAK_CHECK(condition, what)                                                                                    \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            QFAIL(qPrintable(fail(what)));                                                                             \
        }                                                                                                              \
    } while (false)

    SOAK_CHECK(midFillFaults_.isEmpty(), midFillFaults_.join(QStringLiteral("; ")));
    SOAK_CHECK(watchdog_.Closed() == expected_.messages,
               QStringLiteral("%1 message boxes closed, %2 expected").arg(watchdog_.Closed()).arg(expected_.messages));

    const QString circuit = expected_.circuit();
    for (const char* name : {"Image1", "Image8"}) {
        const bool visible = control(QLatin1String(name))->isVisible();
        SOAK_CHECK(
            visible == (circuit == QLatin1String(name)),
            QStringLiteral("%1 %2, expected %3 alone").arg(QLatin1String(name), visible ? "shown" : "hidden", circuit));
    }
    const std::string ub = expected_.ub();
    SOAK_CHECK(form_->Hidden().Ub == ub,
               QStringLiteral("Ub \"%1\", expected \"%2\"").arg(qs(form_->Hidden().Ub), qs(ub)));

    const QStringList entries = expectedUoutEntries();
    SOAK_CHECK(uout_->count() == entries.size(),
               QStringLiteral("Uout holds %1 entries, expected %2").arg(uout_->count()).arg(entries.size()));
    for (int i = 0; i < entries.size(); ++i)
        SOAK_CHECK(
            uout_->itemText(i) == entries.at(i),
            QStringLiteral("Uout entry %1 \"%2\", expected \"%3\"").arg(i).arg(uout_->itemText(i), entries.at(i)));
    SOAK_CHECK(uout_->currentIndex() == expected_.uoutIndex,
               QStringLiteral("Uout chooses %1, expected %2").arg(uout_->currentIndex()).arg(expected_.uoutIndex));

    SOAK_CHECK(rr_->count() == int(calculator::ResistorList.size()),
               QStringLiteral("RR holds %1 entries").arg(rr_->count()));
    for (int i = 0; i < rr_->count(); ++i)
        SOAK_CHECK(rr_->itemText(i) == qs(calculator::ResistorList.at(i)),
                   QStringLiteral("RR entry %1 \"%2\"").arg(i).arg(rr_->itemText(i)));
    SOAK_CHECK(rr_->currentIndex() == expected_.rrIndex,
               QStringLiteral("RR chooses %1, expected %2").arg(rr_->currentIndex()).arg(expected_.rrIndex));

    const CurrentType& current = *expected_.current;
    for (const std::string_view picture : calculator::PackagePictures) {
        const bool visible = control(qs(picture))->isVisible();
        SOAK_CHECK(
            visible == (picture == current.packagePicture),
            QStringLiteral("%1 %2 with %3 chosen").arg(qs(picture), visible ? "shown" : "hidden", qs(current.caption)));
    }
    const QString label9 = static_cast<QLabel*>(control(QStringLiteral("Label9")))->text();
    SOAK_CHECK(label9 == qs(current.ratedCurrent),
               QStringLiteral("Label9 \"%1\" with %2 chosen").arg(label9, qs(current.caption)));

    const QString voltageOption = expected_.voltageOption();
    for (const VoltageType& row : calculator::VoltageTypes)
        SOAK_CHECK(option(row.option)->isChecked() == (qs(row.option) == voltageOption),
                   QStringLiteral("%1 %2, expected %3 alone")
                       .arg(qs(row.option), option(row.option)->isChecked() ? "chosen" : "not chosen", voltageOption));
    for (const CurrentType& row : calculator::CurrentTypes)
        SOAK_CHECK(
            option(row.option)->isChecked() == (&row == &current),
            QStringLiteral("%1 %2 with %3 expected")
                .arg(qs(row.option), option(row.option)->isChecked() ? "chosen" : "not chosen", qs(current.option)));

    const std::pair<const char*, const QString*> captions[]
        = {{"Label4", &expected_.label4}, {"Label7", &expected_.label7}, {"Label8", &expected_.label8}};
    for (const auto& [name, caption] : captions) {
        const QString shown = static_cast<QLabel*>(control(QLatin1String(name)))->text();
        SOAK_CHECK(shown == *caption,
                   QStringLiteral("%1 \"%2\", expected \"%3\"").arg(QLatin1String(name), shown, *caption));
    }

    const bool default1 = command(1)->isDefault();
    const bool default2 = command(2)->isDefault();
    SOAK_CHECK(default1 == (expected_.defaultButton == DefaultButton::Command1)
                   && default2 == (expected_.defaultButton == DefaultButton::Command2) && !command(3)->isDefault()
                   && !command(4)->isDefault(),
               QStringLiteral("default button Command1 %1, Command2 %2").arg(default1).arg(default2));
#undef SOAK_CHECK
}

void SoakTest::randomUserActions()
{
    seed_ = static_cast<std::uint32_t>(environmentNumber("SOAK_SEED", DefaultSeed));
    const auto actions = static_cast<int>(environmentNumber("SOAK_ACTIONS", DefaultActionCount));
    qInfo("seed %u, %d actions", seed_, actions);
    random_.seed(seed_);

    action_ = QStringLiteral("start-up");
    checkInvariants();
    // checkInvariants can end only itself, so the failure has to be asked for here, and again
    // after each action and each check below.
    if (QTest::currentTestFailed())
        return;

    // Relative weights of the kinds of action.
    const std::vector<double> weights = {5, 8, 2, 2, 18, 14, 0.05, 10, 8, 2};
    // The position in weights is the case number below. The weights add up to 69.05, so of 20000
    // actions about 5200 are keys on a list (18), some 580 are actionsDuringFill (2) and only
    // about 14 are access keys (0.05), each of which waits in real time for its button.
    std::discrete_distribution<int> kind(weights.begin(), weights.end());
    QElapsedTimer clock;
    clock.start();
    // Counts from 1, since 0 marks the start-up check in failure texts. With SOAK_ACTIONS set to 0
    // only that check runs.
    for (actionNumber_ = 1; actionNumber_ <= actions; ++actionNumber_) {
        switch (kind(random_)) {
        case 0:
            clickVoltageOption(calculator::VoltageTypes.at(
                std::uniform_int_distribution<std::size_t>(0, calculator::VoltageTypes.size() - 1)(random_)));
            break;
        case 1:
            clickCurrentOption(calculator::CurrentTypes.at(
                std::uniform_int_distribution<std::size_t>(0, calculator::CurrentTypes.size() - 1)(random_)));
            break;
        case 2: pickByMouse(uout_); break;
        case 3: pickByMouse(rr_); break;
        case 4: keyOnFocusedList(); break;
        // Command3 is left out here and for the access keys because it is Exit and would end the
        // run.
        case 5: clickCommand(std::array{1, 2, 4}[std::uniform_int_distribution<int>(0, 2)(random_)]); break;
        case 6: accessKey(std::array{1, 2, 4}[std::uniform_int_distribution<int>(0, 2)(random_)]); break;
        case 7: pressEnter(); break;
        case 8: pressTab(); break;
        case 9: actionsDuringFill(); break;
        }
        if (QTest::currentTestFailed())
            return;
        checkInvariants();
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("%d actions in %lld ms; %d checks in mid-fill", actions, static_cast<long long>(clock.elapsed()),
          midFillChecks_);
}

// Provides main with the application object that the widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
