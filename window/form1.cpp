#include "window/form1.h"

#include "assets/picture_resources.h"
#include "calculator/calculations.h"
#include "calculator/number_text.h"
#include "window/form1_description.h"

#include <QCloseEvent>
#include <QIcon>
#include <QScreen>

#include <vector>

namespace {

using window::ControlKind;
using window::ControlRow;

// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont storedFont(bool bold)
{
    return window::ShippedFont(window::StoredFontPixels, bold);
}

const ControlRow& storedRow(std::string_view name)
{
    for (const ControlRow& row : window::Form1Controls) {
        if (row.name == name)
            return row;
    }
    qFatal("Form1: \"%.*s\" has no stored row", static_cast<int>(name.size()), name.data());
}

// The reset texts of the result captions are their stored captions.
QString storedCaption(std::string_view name)
{
    return qs(window::StoredCaption(storedRow(name)));
}

// The class that declares a signal: the control it is bound on.
template <class>
struct SignalSender;
// Takes the class out of a member pointer's type: &QComboBox::activated yields QComboBox, which is
// then the type the named control is cast to.
template <class Control, class Result, class... Arguments>
struct SignalSender<Result (Control::*)(Arguments...)> {
    using type = Control;
};

bool takesFocus(ControlKind kind)
{
    return kind == ControlKind::DropDownList || kind == ControlKind::OptionButton || kind == ControlKind::CommandButton;
}

// Labels and pictures are drawn on their container's surface, lines too.
bool isDrawnOnContainer(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::ImageBox;
}

// One control of the kind its row says, inside its container, with what the
// row gives it besides its look: caption, first choice, role or picture.
QWidget* createControl(const ControlRow& row, QWidget& container, window::ButtonRoles& roles)
{
    const QString caption = qs(window::StoredCaption(row));
    switch (row.kind) {
    case ControlKind::DropDownList: return new window::DropDownList(&container);
    case ControlKind::Label: {
        const auto growth = (row.flags & window::TextCentred) ? window::Label::Growth::CentredInContainer
                                                              : window::Label::Growth::FromTopLeft;
        return new window::Label(&container, growth);
    }
    case ControlKind::Frame: {
        auto* frame = new window::Frame(&container);
        frame->setTitle(caption);
        return frame;
    }
    case ControlKind::OptionButton: {
        auto* option = new window::OptionButton(&container);
        option->setText(caption);
        option->setChecked(window::ChosenAtStart(row));
        return option;
    }
    case ControlKind::CommandButton: {
        auto* button = new window::CommandButton(&container);
        button->setText(caption);
        roles.Add(button);
        if (row.flags & window::CancelButton)
            roles.SetCancel(button);
        return button;
    }
    case ControlKind::ImageBox:
        return new window::ImageBox(&container, assets::picturePath(qs(row.name)), row.flags & window::ShownAtStart);
    }
    qFatal("Form1: \"%.*s\" is of no known kind", static_cast<int>(row.name.size()), row.name.data());
}

// The stored look: font, text colour and place.
void applyStoredLook(QWidget& widget, const ControlRow& row)
{
    // A control inherits its container's font; setting an equal one would
    // only cost time (a list would build its popup for it at once).
    const QFont font = storedFont(row.bold);
    if (widget.font() != font)
        widget.setFont(font);
    if (row.colour != window::TextColour::Platform) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::WindowText, QColor(window::ColourValue(row.colour)));
        widget.setPalette(palette);
    }
    widget.setGeometry(window::PixelRect(row));
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent)
    , reactions_(*this)
    , keys_(*this, roles_)
    , fixedSize_(*this)
    , controls_(*this)
{
    build();
    bind();
    reactions_.Run([this] { Form_Load(); });
}

void Form1::build()
{
    setUpWindow();
    createControls();
    window::MakeChosenOptionsTabStops(*this);
    window::PrepareForScreenReaders(*this);

    Uout = &controls_.Get<window::DropDownList>("Uout");
    RR = &controls_.Get<window::DropDownList>("RR");
    Label4 = &controls_.Get<window::Label>("Label4");
    Label7 = &controls_.Get<window::Label>("Label7");
    Label8 = &controls_.Get<window::Label>("Label8");
    Label9 = &controls_.Get<window::Label>("Label9");
    Command1 = &controls_.Get<window::CommandButton>("Command1");
    Command2 = &controls_.Get<window::CommandButton>("Command2");
    // Every picture a reaction shows or hides is there, and is a picture.
    for (const calculator::VoltageType& row : calculator::VoltageTypes) {
        controls_.Get<window::ImageBox>(row.circuitShown);
        controls_.Get<window::ImageBox>(row.circuitHidden);
    }
    for (const std::string_view picture : calculator::PackagePictures)
        controls_.Get<window::ImageBox>(picture);
}

void Form1::setUpWindow()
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
}

void Form1::createControls()
{
    QWidget* previousInTabOrder = nullptr;
    std::vector<QWidget*> drawnOnContainer;
    for (const ControlRow& row : window::Form1Controls) {
        QWidget* const widget = createControl(row, controls_.Container(row.container), roles_);
        widget->setObjectName(qs(row.name));
        applyStoredLook(*widget, row);
        // Labels size themselves to their caption, from their stored place
        // and in their stored font.
        if (auto* label = dynamic_cast<window::Label*>(widget))
            label->SetCaption(qs(window::StoredCaption(row)));
        if (takesFocus(row.kind)) {
            if (previousInTabOrder)
                setTabOrder(previousInTabOrder, widget);
            previousInTabOrder = widget;
        }
        if (isDrawnOnContainer(row.kind))
            drawnOnContainer.push_back(widget);
        controls_.Add(row.name, *widget);
    }

    for (const window::LineRow& row : window::Form1Lines) {
        auto* line
            = new window::Line(&controls_.Container(row.container), {window::Pixels(row.x1), window::Pixels(row.y1)},
                               {window::Pixels(row.x2), window::Pixels(row.y2)}, row.widthPixels,
                               QColor(window::ColourValue(window::TextColour::DarkTeal)));
        line->setObjectName(qs(row.name));
        drawnOnContainer.push_back(line);
        controls_.Add(row.name, *line);
    }

    // Labels, pictures and lines are drawn on their container's surface, so
    // every other control stands in front of them; among themselves the
    // later one stays on top.
    for (auto it = drawnOnContainer.rbegin(); it != drawnOnContainer.rend(); ++it)
        (*it)->lower();
}

template <class Signal, class Handler>
void Form1::bind(std::string_view name, Signal signal, Handler handler)
{
    using Sender = typename SignalSender<Signal>::type;
    connect(&controls_.Get<Sender>(name), signal, this, [this, handler] { reactions_.Run(handler); });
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
    // The lambdas hold references to the table rows, so both type tables must outlive the window.
    for (const calculator::VoltageType& row : calculator::VoltageTypes)
        bind(row.option, &QRadioButton::clicked, [this, &row] { VoltageOption_Click(row); });
    for (const calculator::CurrentType& row : calculator::CurrentTypes)
        bind(row.option, &QRadioButton::clicked, [this, &row] { CurrentOption_Click(row); });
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
    window::PlaceCentred(*this);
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
        // End() hides the window and emits ended() itself, so the close refused here still takes
        // effect later.
        reactions_.Run([this] { End(); });
        return;
    }
    event->accept();
    reactions_.Stop();
    emit ended();
}

// The list fill calls this for its entries; it sees the window only as a ListFillTarget.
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
    // hide() sends no close event, so closeEvent does not run and emit ended() a second time.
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
    const std::string_view firstEntry = calculator::StartUpVoltageType.firstEntry;
    Label9->SetCaption(qs(calculator::StartUpCurrentType.ratedCurrent));
    calculator::FillOutputVoltageList(hidden_.Text2, *this, firstEntry, calculator::StartUpFillLimit);
    Uout->SetText(qs(firstEntry));
}

void Form1::Command1_Click()
{
    const auto outcome = calculator::CalculateR(Uout->Text().toStdString(), hidden_.Ub);
    if (outcome.text3)
        hidden_.Text3 = *outcome.text3;
    if (outcome.label4)
        Label4->SetCaption(QString::fromStdString(*outcome.label4));
    reportRejectedInput(outcome.message, outcome.focus);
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
    reportRejectedInput(outcome.message, outcome.focus);
}

void Form1::reportRejectedInput(const std::optional<std::string>& message, std::optional<calculator::FocusTarget> focus)
{
    if (message)
        window::ShowMessage(this, QString::fromStdString(*message), qs(calculator::MessageTitle));
    // Once the message is closed, back to the list that holds the rejected value.
    if (focus)
        focusTarget(*focus)->SetFocus();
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
    // Uout goes back to its first entry, while -1 leaves RR with none chosen. The chosen types,
    // the hidden texts and the default button stay as they are.
    Uout->SetListIndex(0);
    RR->SetListIndex(-1);
}

void Form1::Uout_Click()
{
    uoutChosen();
}

void Form1::Uout_Change()
{
    // A text that is no number ends the reaction before it changes anything.
    const auto value = calculator::ReadNumberText(Uout->Text().toStdString());
    if (!value)
        return;
    if (*value > calculator::UoutTextLimit) {
        if (!Uout->SetListIndex(0))
            return;
        Uout->SetText(Uout->List(Uout->ListIndex()));
    }
    uoutChosen();
}

void Form1::uoutChosen()
{
    Label8->SetCaption(storedCaption("Label8"));
    Label4->SetCaption(storedCaption("Label4"));
    roles_.SetDefault(Command1);
}

void Form1::RR_Click()
{
    resistorChosen();
}

void Form1::RR_Change()
{
    resistorChosen();
}

void Form1::resistorChosen()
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
    controls_.Get<window::ImageBox>(row.circuitShown).setVisible(true);
    controls_.Get<window::ImageBox>(row.circuitHidden).setVisible(false);
    hidden_.Ub = std::string(row.ubText);
    Uout->Clear();
    calculator::FillOutputVoltageList(hidden_.Text2, *this, row.firstEntry, calculator::TypeFillLimit);
    Uout->SetText(qs(row.firstEntry));
    Label4->SetCaption(storedCaption("Label4"));
    Label7->SetCaption(storedCaption("Label7"));
    Label8->SetCaption(storedCaption("Label8"));
}

void Form1::ChooseCurrentType(const calculator::CurrentType& row)
{
    Label9->SetCaption(qs(row.ratedCurrent));
    for (const std::string_view picture : calculator::PackagePictures)
        controls_.Get<window::ImageBox>(picture).setVisible(picture == row.packagePicture);
}
