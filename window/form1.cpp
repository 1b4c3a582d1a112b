#include "window/form1.h"

#include "assets/picture_resources.h"
#include "calculator/calculations.h"
#include "calculator/number_text.h"
#include "window/form1_description.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>

#include <vector>

namespace {

using window::ControlKind;
using window::ControlRow;

constexpr std::string_view StartUpRatedCurrent = "1000mA";
constexpr std::string_view StartUpFirstEntry = "5,0";
constexpr double StartUpFillLimit = 37.0;
constexpr double TypeFillLimit = 40.0;
// A Uout text above the type fill's last entry goes back to the first entry.
constexpr double UoutTextLimit = 40.0;

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont storedFont(bool bold)
{
    return window::ShippedFont(window::StoredFontPixels, bold);
}

// The reset texts of the result captions are their stored captions.
QString storedCaption(std::string_view name)
{
    for (const ControlRow& row : window::Form1Controls) {
        if (row.name == name)
            return qs(row.caption);
    }
    return {};
}

// The class that declares a signal: the control it is bound on.
template <class>
struct SignalSender;
template <class Control, class Result, class... Arguments>
struct SignalSender<Result (Control::*)(Arguments...)> {
    using type = Control;
};

bool takesFocus(ControlKind kind)
{
    return kind == ControlKind::DropDownList || kind == ControlKind::OptionButton || kind == ControlKind::CommandButton;
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent)
    , reactions_(*this)
{
    build();
    bind();
    reactions_.Run([this] { Form_Load(); });
}

void Form1::build()
{
    setWindowTitle(qs(window::Form1Caption));
    // From the icon's own two images: the icon file would need an image plugin.
    QIcon icon;
    for (const int pixels : {32, 16})
        icon.addPixmap(window::ReadPicture(assets::iconPicturePath(pixels)));
    setWindowIcon(icon);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(window::Pixels(window::Form1ClientWidth), window::Pixels(window::Form1ClientHeight));
    setFont(storedFont(false));

    QWidget* previousInTabOrder = nullptr;
    std::vector<QWidget*> drawnOnContainer;
    for (const ControlRow& row : window::Form1Controls) {
        QWidget* const container = row.container.empty() ? this : controls_.value(qs(row.container));
        QWidget* widget = nullptr;
        switch (row.kind) {
        case ControlKind::DropDownList: widget = new window::DropDownList(container); break;
        case ControlKind::Label: {
            const auto growth = (row.flags & window::TextCentred) ? window::Label::Growth::CentredInContainer
                                                                  : window::Label::Growth::FromTopLeft;
            widget = new window::Label(container, growth);
            break;
        }
        case ControlKind::Frame: {
            auto* frame = new window::Frame(container);
            frame->setTitle(qs(row.caption));
            widget = frame;
            break;
        }
        case ControlKind::OptionButton: {
            auto* option = new window::OptionButton(container);
            option->setText(qs(row.caption));
            option->setChecked(row.flags & window::ChosenAtStart);
            widget = option;
            break;
        }
        case ControlKind::CommandButton: {
            auto* button = new window::CommandButton(container);
            button->setText(qs(row.caption));
            roles_.Add(button);
            if (row.flags & window::CancelButton)
                roles_.SetCancel(button);
            widget = button;
            break;
        }
        case ControlKind::ImageBox:
            widget
                = new window::ImageBox(container, assets::picturePath(qs(row.name)), row.flags & window::ShownAtStart);
            break;
        }
        widget->setObjectName(qs(row.name));
        // A control inherits its container's font; setting an equal one would
        // only cost time (a list would build its popup for it at once).
        const QFont font = storedFont(row.bold);
        if (widget->font() != font)
            widget->setFont(font);
        if (row.colour != window::TextColour::Platform) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::WindowText, QColor(window::ColourValue(row.colour)));
            widget->setPalette(palette);
        }
        widget->setGeometry(window::PixelRect(row));
        // Labels size themselves to their caption from the stored place.
        if (auto* label = dynamic_cast<window::Label*>(widget))
            label->SetCaption(qs(row.caption));
        if (takesFocus(row.kind)) {
            if (previousInTabOrder)
                setTabOrder(previousInTabOrder, widget);
            previousInTabOrder = widget;
        }
        if (row.kind == ControlKind::Label || row.kind == ControlKind::ImageBox)
            drawnOnContainer.push_back(widget);
        controls_.insert(qs(row.name), widget);
    }

    for (const window::LineRow& row : window::Form1Lines) {
        QWidget* const container = row.container.empty() ? this : controls_.value(qs(row.container));
        auto* line = new window::Line(container, {window::Pixels(row.x1), window::Pixels(row.y1)},
                                      {window::Pixels(row.x2), window::Pixels(row.y2)}, row.widthPixels,
                                      QColor(window::ColourValue(window::TextColour::DarkTeal)));
        line->setObjectName(qs(row.name));
        drawnOnContainer.push_back(line);
        controls_.insert(qs(row.name), line);
    }

    // Labels, pictures and lines are drawn on their container's surface, so
    // every other control stands in front of them; among themselves the
    // later one stays on top.
    for (auto it = drawnOnContainer.rbegin(); it != drawnOnContainer.rend(); ++it)
        (*it)->lower();

    window::MakeChosenOptionsTabStops(*this);

    Uout = control<window::DropDownList>("Uout");
    RR = control<window::DropDownList>("RR");
    Label4 = control<window::Label>("Label4");
    Label7 = control<window::Label>("Label7");
    Label8 = control<window::Label>("Label8");
    Label9 = control<window::Label>("Label9");
    Command1 = control<window::CommandButton>("Command1");
    Command2 = control<window::CommandButton>("Command2");
}

template <class Signal, class Handler>
void Form1::bind(std::string_view name, Signal signal, Handler handler)
{
    using Sender = typename SignalSender<Signal>::type;
    connect(control<Sender>(name), signal, this, [this, handler] { reactions_.Run(handler); });
}

void Form1::bind()
{
    bind("Command1", &QPushButton::clicked, [this] { Command1_Click(); });
    bind("Command2", &QPushButton::clicked, [this] { Command2_Click(); });
    bind("Command3", &QPushButton::clicked, [this] { Command3_Click(); });
    bind("Command4", &QPushButton::clicked, [this] { Command4_Click(); });
    // A user's choice, by mouse or key, list open or closed, raises activated;
    // the program's own choices raise none of the signals bound here.
    bind("Uout", &QComboBox::activated, [this] { Uout_Click(); });
    bind("RR", &QComboBox::activated, [this] { RR_Click(); });
    // Raised only for a text typed into the list, which these lists refuse.
    bind("Uout", &QComboBox::editTextChanged, [this] { Uout_Change(); });
    bind("RR", &QComboBox::editTextChanged, [this] { RR_Change(); });
    for (const calculator::VoltageType& row : calculator::VoltageTypes)
        bind(row.option, &QRadioButton::clicked, [this, &row] { VoltageOption_Click(row); });
    for (const calculator::CurrentType& row : calculator::CurrentTypes)
        bind(row.option, &QRadioButton::clicked, [this, &row] { CurrentOption_Click(row); });
}

template <class Control>
Control* Form1::control(std::string_view name) const
{
    return dynamic_cast<Control*>(controls_.value(qs(name)));
}

window::ImageBox* Form1::image(std::string_view name) const
{
    return control<window::ImageBox>(name);
}

window::DropDownList* Form1::focusTarget(calculator::FocusTarget target) const
{
    return target == calculator::FocusTarget::Uout ? Uout : RR;
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownBefore_)
        return;
    shownBefore_ = true;
    if (const QScreen* const where = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(where->availableGeometry().center());
        move(frame.topLeft());
    }
    Uout->SetFocus();
    // Shown first, the window is also the active one, window manager or not.
    activateWindow();
    // Activate runs once the window is on the screen, not inside the showing.
    QMetaObject::invokeMethod(
        this, [this] { reactions_.Run([this] { Form_Activate(); }); }, Qt::QueuedConnection);
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (reactions_.Running()) {
        // Never end in the middle of a list fill: close once it has ended.
        event->ignore();
        reactions_.Run([this] { End(); });
        return;
    }
    event->accept();
    reactions_.Stop();
    emit ended();
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    if (roles_.HandleKey(*event, focusWidget()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void Form1::AddItem(const std::string& text)
{
    Uout->AddItem(QString::fromStdString(text));
}

void Form1::HandlePendingEvents()
{
    reactions_.HandlePendingEvents();
}

void Form1::End()
{
    reactions_.Stop();
    hide();
    emit ended();
}

void Form1::Form_Load()
{
    for (const std::string_view resistor : calculator::ResistorList)
        RR->AddItem(qs(resistor));
}

void Form1::Form_Activate()
{
    Label9->SetCaption(qs(StartUpRatedCurrent));
    calculator::FillOutputVoltageList(hidden_.Text2, *this, StartUpFirstEntry, StartUpFillLimit);
    Uout->SetText(qs(StartUpFirstEntry));
}

void Form1::Command1_Click()
{
    const auto outcome = calculator::CalculateR(Uout->Text().toStdString(), hidden_.Ub);
    if (outcome.text3)
        hidden_.Text3 = *outcome.text3;
    if (outcome.label4)
        Label4->SetCaption(QString::fromStdString(*outcome.label4));
    if (outcome.message)
        window::ShowMessage(this, QString::fromStdString(*outcome.message), qs(calculator::MessageTitle));
    if (outcome.focus)
        focusTarget(*outcome.focus)->SetFocus();
}

void Form1::Command2_Click()
{
    const auto outcome = calculator::CalculateUout(RR->Text().toStdString(), hidden_.Ub);
    if (outcome.text1)
        hidden_.Text1 = *outcome.text1;
    if (outcome.label7)
        Label7->SetCaption(QString::fromStdString(*outcome.label7));
    if (outcome.label8)
        Label8->SetCaption(QString::fromStdString(*outcome.label8));
    if (outcome.message)
        window::ShowMessage(this, QString::fromStdString(*outcome.message), qs(calculator::MessageTitle));
    if (outcome.focus)
        focusTarget(*outcome.focus)->SetFocus();
}

void Form1::Command3_Click()
{
    End();
}

void Form1::Command4_Click()
{
    Label8->SetCaption(storedCaption("Label8"));
    Label4->SetCaption(storedCaption("Label4"));
    Label7->SetCaption(storedCaption("Label7"));
    Uout->SetListIndex(0);
    RR->SetListIndex(-1);
}

void Form1::Uout_Click()
{
    Label8->SetCaption(storedCaption("Label8"));
    Label4->SetCaption(storedCaption("Label4"));
    roles_.SetDefault(Command1);
}

void Form1::Uout_Change()
{
    // A text that is no number ends the reaction before it changes anything.
    const auto value = calculator::ReadNumberText(Uout->Text().toStdString());
    if (!value)
        return;
    if (*value > UoutTextLimit) {
        if (!Uout->SetListIndex(0))
            return;
        Uout->SetText(Uout->List(Uout->ListIndex()));
    }
    Label8->SetCaption(storedCaption("Label8"));
    Label4->SetCaption(storedCaption("Label4"));
    roles_.SetDefault(Command1);
}

void Form1::RR_Click()
{
    Label8->SetCaption(storedCaption("Label8"));
    Label7->SetCaption(storedCaption("Label7"));
    roles_.SetDefault(Command2);
}

void Form1::RR_Change()
{
    Label8->SetCaption(storedCaption("Label8"));
    Label7->SetCaption(storedCaption("Label7"));
    roles_.SetDefault(Command2);
}

void Form1::VoltageOption_Click(const calculator::VoltageType& row)
{
    ChooseVoltageType(row);
}

void Form1::CurrentOption_Click(const calculator::CurrentType& row)
{
    ChooseCurrentType(row);
}

void Form1::ChooseVoltageType(const calculator::VoltageType& row)
{
    image(row.circuitShown)->setVisible(true);
    image(row.circuitHidden)->setVisible(false);
    hidden_.Ub = std::string(row.ubText);
    Uout->Clear();
    calculator::FillOutputVoltageList(hidden_.Text2, *this, row.firstEntry, TypeFillLimit);
    Uout->SetText(qs(row.firstEntry));
    Label4->SetCaption(storedCaption("Label4"));
    Label7->SetCaption(storedCaption("Label7"));
    Label8->SetCaption(storedCaption("Label8"));
}

void Form1::ChooseCurrentType(const calculator::CurrentType& row)
{
    Label9->SetCaption(qs(row.ratedCurrent));
    for (const std::string_view picture : calculator::PackagePictures)
        image(picture)->setVisible(picture == row.packagePicture);
}
