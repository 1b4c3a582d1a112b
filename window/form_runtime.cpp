#include "window/form_runtime.h"

#include "assets/fonts/face_resources.h"
#include "window/frame_extents.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontDatabase>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <QProxyStyle>
#include <QResource>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unistd.h>
#include <utility>

namespace window {

namespace {

// The classic three-dimensional edge colours, the same on every desktop.
constexpr QRgb EdgeShadow = 0xFF808080;
constexpr QRgb EdgeHighlight = 0xFFFFFFFF;
constexpr QRgb EdgeDarkShadow = 0xFF000000;
constexpr QRgb EdgeLight = 0xFFC0C0C0;
constexpr QRgb DefaultButtonBorder = 0xFF000000;
constexpr int DefaultButtonBorderWidth = 2;

// The stored text colours were chosen for a light window; a light desktop
// palette stays as the user chose it.
void useLightPaletteOnDarkDesktop()
{
    if (IsDarkBackground(QApplication::palette().color(QPalette::Window)))
        QApplication::setPalette(LightPalette());
}

// Fusion, with the focus shown from the start and the default button marked
// the classic way.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (widget->isWindow())
            widget->installEventFilter(this);
    }
    void unpolish(QWidget* widget) override
    {
        widget->removeEventFilter(this);
        QProxyStyle::unpolish(widget);
    }
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt draws the focus only once a key has moved it, and forgets that
        // whenever a window is shown; here the focused control shows it from
        // the first paint on, after mouse use too.
        if (event->type() == QEvent::Show) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
                widget->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        // A desktop that turns dark while the window is open: the light
        // palette again, once Qt has handed the dark one to every control.
        if (event->type() == QEvent::ApplicationPaletteChange && !paletteCheckQueued_) {
            paletteCheckQueued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    paletteCheckQueued_ = false;
                    useLightPaletteOnDarkDesktop();
                },
                Qt::QueuedConnection);
        }
        return QProxyStyle::eventFilter(watched, event);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButtonBevel || !button || !(button->features & QStyleOptionButton::DefaultButton)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // A heavy dark border around the button's usual face: Fusion's own
        // mark of the default button looks almost like its focus.
        QStyleOptionButton face = *button;
        face.features &= ~QStyleOptionButton::DefaultButton;
        const int border = DefaultButtonBorderWidth;
        face.rect = button->rect.adjusted(border, border, -border, -border);
        QProxyStyle::drawControl(element, &face, painter, widget);
        const QRect outer = button->rect;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillRect(QRect(outer.left(), outer.top(), outer.width(), border), QColor(DefaultButtonBorder));
        painter->fillRect(QRect(outer.left(), outer.bottom() - border + 1, outer.width(), border),
                          QColor(DefaultButtonBorder));
        painter->fillRect(QRect(outer.left(), outer.top(), border, outer.height()), QColor(DefaultButtonBorder));
        painter->fillRect(QRect(outer.right() - border + 1, outer.top(), border, outer.height()),
                          QColor(DefaultButtonBorder));
        painter->restore();
    }

private:
    bool paletteCheckQueued_ = false;
};

// One pixel row or column of an edge, from (x1, y1) to (x2, y2) inclusive.
void edge(QPainter& painter, int x1, int y1, int x2, int y2, QRgb colour)
{
    if (x2 < x1 || y2 < y1)
        return;
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), QColor(colour));
}

double relativeLuminance(QColor colour)
{
    const auto channel
        = [](double value) { return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// A line is a separator with no name: inside a frame Qt would otherwise name
// it after the frame's caption.
class LineAccessible : public QAccessibleWidget {
public:
    explicit LineAccessible(QWidget* line)
        : QAccessibleWidget(line, QAccessible::Separator)
    {
    }
    QString text(QAccessible::Text) const override { return {}; }
};

// An option button whose toggle action chooses it as a click does: Qt's own
// toggles the check alone, so that the window's choice would not follow.
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(OptionButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton)
        , option_(option)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const QString name = option_->accessibleName();
        return name.isEmpty() ? QString(option_->text()).remove(QLatin1Char('&')) : name;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option_->isChecked();
        return state;
    }
    QStringList actionNames() const override { return QStringList(toggleAction()) + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override
    {
        if (action == toggleAction() || action == pressAction()) {
            if (option_->isEnabled())
                option_->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    OptionButton* const option_;
};

QAccessibleInterface* accessibleControl(const QString&, QObject* object)
{
    if (auto* line = dynamic_cast<Line*>(object))
        return new LineAccessible(line);
    if (auto* option = dynamic_cast<OptionButton*>(object))
        return new OptionAccessible(option);
    return nullptr;
}

// A list's popup is a window of its own, but its parent is the list.
bool isInside(const QWidget* widget, const QWidget& window)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == &window)
            return true;
    }
    return false;
}

bool isEnterOrEsc(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

} // namespace

struct MissingDisplayReport::State {
    std::string programName;
    std::string chosenPlatform; // the user's, before the program adds its own preference
    QtMessageHandler previous = nullptr;
    // Qt may report from a thread of its own while it opens the display.
    std::mutex lock;
    std::vector<HeldMessage> held;
};

namespace {

using DisplayReportState = MissingDisplayReport::State;

// A message handler is a plain function: it finds the armed report here.
DisplayReportState*& displayReport()
{
    static DisplayReportState* state = nullptr;
    return state;
}

std::string described(const char* variable)
{
    const char* const value = std::getenv(variable);
    if (!value || !*value)
        return std::string(variable) + " (not set)";
    return std::string(variable) + " (now \"" + value + "\")";
}

void holdOrReport(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    DisplayReportState* const state = displayReport();
    if (type != QtFatalMsg) {
        const std::lock_guard<std::mutex> guard(state->lock);
        state->held.push_back({type, context.file ? context.file : "", context.line,
                               context.function ? context.function : "", context.category ? context.category : "",
                               text});
        return;
    }
    std::string line = state->programName + ": no display could be opened; set " + described("DISPLAY")
                       + " to a running X server's display, or " + described("WAYLAND_DISPLAY")
                       + " to a Wayland compositor's socket";
    if (!state->chosenPlatform.empty())
        line += " (the platform is chosen by QT_QPA_PLATFORM, now \"" + state->chosenPlatform + "\")";
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    // Not Qt's abort: a display that is not there is no crash.
    _exit(1);
}

} // namespace

bool IsDarkBackground(QColor colour)
{
    // Below this luminance white text has the higher contrast than black.
    constexpr double EqualContrast = 0.179;
    return relativeLuminance(colour) < EqualContrast;
}

MissingDisplayReport::MissingDisplayReport(const char* programPath)
    : state_(std::make_unique<State>())
{
    const std::string path = programPath ? programPath : "";
    state_->programName = path.substr(path.find_last_of('/') + 1);
    if (const char* const platform = std::getenv("QT_QPA_PLATFORM"))
        state_->chosenPlatform = platform;
    displayReport() = state_.get();
    state_->previous = qInstallMessageHandler(holdOrReport);
}

MissingDisplayReport::~MissingDisplayReport()
{
    Opened();
}

void MissingDisplayReport::Opened()
{
    if (displayReport() != state_.get())
        return;
    qInstallMessageHandler(state_->previous);
    displayReport() = nullptr;
    std::vector<HeldMessage> held;
    {
        const std::lock_guard<std::mutex> guard(state_->lock);
        held.swap(state_->held);
    }
    for (const HeldMessage& each : held) {
        const QMessageLogContext context(each.file.empty() ? nullptr : each.file.c_str(), each.line,
                                         each.function.empty() ? nullptr : each.function.c_str(),
                                         each.category.empty() ? nullptr : each.category.c_str());
        state_->previous(each.type, context, each.text);
    }
}

void PreferX11BesideWayland()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland"))
        return;
    // Qt's own list syntax: the first platform that opens is taken.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

namespace {
// The family of both embedded faces.
const QString ShippedFamily = QStringLiteral("Liberation Sans");
} // namespace

QPalette LightPalette()
{
    // Written out: asked for its standard palette, Fusion hands back the
    // desktop theme's where the theme has one (GTK's Adwaita dark does).
    struct Row {
        QPalette::ColorRole role;
        QRgb normal; // active and inactive
        QRgb disabled;
    };
    static constexpr Row rows[] = {
        {QPalette::WindowText, 0xFF000000, 0xFFBEBEBE},    {QPalette::Button, 0xFFEFEFEF, 0xFFEFEFEF},
        {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},         {QPalette::Midlight, 0xFFCACACA, 0xFFCACACA},
        {QPalette::Dark, 0xFF9F9F9F, 0xFFBEBEBE},          {QPalette::Mid, 0xFFB8B8B8, 0xFFB8B8B8},
        {QPalette::Text, 0xFF000000, 0xFFBEBEBE},          {QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::ButtonText, 0xFF000000, 0xFFBEBEBE},    {QPalette::Base, 0xFFFFFFFF, 0xFFEFEFEF},
        {QPalette::Window, 0xFFEFEFEF, 0xFFEFEFEF},        {QPalette::Shadow, 0xFF767676, 0xFFB1B1B1},
        {QPalette::Highlight, 0xFF308CC6, 0xFF919191},     {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::Link, 0xFF0000FF, 0xFF0000FF},          {QPalette::LinkVisited, 0xFFFF00FF, 0xFFFF00FF},
        {QPalette::AlternateBase, 0xFFF7F7F7, 0xFFF7F7F7}, {QPalette::ToolTipBase, 0xFFFFFFDC, 0xFFFFFFDC},
        {QPalette::ToolTipText, 0xFF000000, 0xFF000000},   {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    };
    QPalette palette;
    for (const Row& row : rows) {
        palette.setColor(QPalette::Active, row.role, QColor::fromRgba(row.normal));
        palette.setColor(QPalette::Inactive, row.role, QColor::fromRgba(row.normal));
        palette.setColor(QPalette::Disabled, row.role, QColor::fromRgba(row.disabled));
    }
    return palette;
}

void PrepareApplication()
{
    QAccessible::installFactory(accessibleControl);
    // The stored sizes were made for this style's indicators and margins.
    QApplication::setStyle(new ClassicStyle);
    useLightPaletteOnDarkDesktop();
    // The machine's faces first: a carried face added afterwards takes the
    // place of any face of the same name and style the machine has (its own
    // Liberation Sans, of another version), while one added before the list
    // is read may lose it to such a face.
    (void)QFontDatabase::families();
    for (const QString& path : assets::facePaths()) {
        // Read in place: the resource is stored uncompressed and lives as long as the program.
        const QResource face(path);
        const int id = QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()), face.size()));
        if (!QFontDatabase::applicationFontFamilies(id).contains(ShippedFamily))
            qWarning("The face %s could not be loaded: the window's texts may not fit their controls.",
                     qPrintable(path));
    }
}

QFont ShippedFont(int pixelSize, bool bold)
{
    QFont font(ShippedFamily);
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // The same advances on every machine, whatever hinting the desktop chose.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // Every property counts as set, so the controls inherit all of them and no
    // font that the desktop gives a kind of control can replace one of them.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

void PlaceCentred(QWidget& window)
{
    const QScreen* const screen = window.screen();
    if (!screen)
        return;
    // Before the window is mapped, Qt knows no frame yet.
    const QMargins frame = FrameExtentsBeforeMapping(window).value_or(
        QMargins(window.geometry().left() - window.frameGeometry().left(),
                 window.geometry().top() - window.frameGeometry().top(),
                 window.frameGeometry().right() - window.geometry().right(),
                 window.frameGeometry().bottom() - window.geometry().bottom()));
    const QRect available = screen->availableGeometry();
    QRect outer = QRect(QPoint(), window.size()).marginsAdded(frame);
    outer.moveCenter(available.center());
    if (outer.width() > available.width())
        outer.moveLeft(available.left());
    if (outer.height() > available.height())
        outer.moveTop(available.top());
    window.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window.size()));
}

QPixmap ReadPicture(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

DropDownList::DropDownList(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void DropDownList::AddItem(const QString& text)
{
    const bool wasEmpty = count() == 0;
    addItem(text);
    // Qt chooses the first entry of an empty list by itself; this list
    // keeps its entry unchosen until the program or the user chooses one.
    if (wasEmpty)
        setCurrentIndex(-1);
}

void DropDownList::Clear()
{
    clear();
}

int DropDownList::ListIndex() const
{
    return currentIndex();
}

bool DropDownList::SetListIndex(int index)
{
    if (index < -1 || index >= count())
        return false;
    setCurrentIndex(index);
    return true;
}

QString DropDownList::List(int index) const
{
    return itemText(index);
}

QString DropDownList::Text() const
{
    return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

void DropDownList::SetText(const QString& text)
{
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        setCurrentIndex(index);
}

void DropDownList::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

Label::Label(QWidget* parent, Growth growth)
    : QLabel(parent)
    , growth_(growth)
{
    setTextFormat(Qt::PlainText);
    setAlignment((growth == Growth::CentredInContainer ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
}

void Label::SetCaption(const QString& caption)
{
    setText(caption);
    fitToText();
}

void Label::fitToText()
{
    const QSize size = sizeHint();
    if (growth_ == Growth::CentredInContainer && parentWidget())
        setGeometry((parentWidget()->width() - size.width()) / 2, y(), size.width(), size.height());
    else
        resize(size);
}

ImageBox::ImageBox(QWidget* parent, const QString& picturePath, bool shown)
    : QLabel(parent)
    , picturePath_(picturePath)
{
    // The edge is drawn by the box itself; the picture starts inside it.
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
    if (shown)
        decodePicture();
    else
        hide();
}

void ImageBox::showEvent(QShowEvent* event)
{
    // Before the box's first paint, so the picture is there when it appears.
    decodePicture();
    QLabel::showEvent(event);
}

void ImageBox::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    // Outer line: shadow above and left, highlight below and right.
    edge(painter, 0, 0, right - 1, 0, EdgeShadow);
    edge(painter, 0, 1, 0, bottom - 1, EdgeShadow);
    edge(painter, 0, bottom, right, bottom, EdgeHighlight);
    edge(painter, right, 0, right, bottom - 1, EdgeHighlight);
    // Inner line: dark shadow above and left, light below and right.
    edge(painter, 1, 1, right - 2, 1, EdgeDarkShadow);
    edge(painter, 1, 2, 1, bottom - 2, EdgeDarkShadow);
    edge(painter, 1, bottom - 1, right - 1, bottom - 1, EdgeLight);
    edge(painter, right - 1, 1, right - 1, bottom - 2, EdgeLight);
}

void ImageBox::decodePicture()
{
    if (picturePath_.isEmpty())
        return;
    setPixmap(ReadPicture(picturePath_));
    picturePath_.clear();
}

Frame::Frame(QWidget* parent)
    : QGroupBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

int Frame::TopEdge() const
{
    return QFontMetrics(font()).height() / 2;
}

void Frame::paintEvent(QPaintEvent*)
{
    // No fill: the window's background shows through, under the caption too.
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = TopEdge();
    const int right = width() - 1;
    const int bottom = height() - 1;
    const QString caption = title();
    const int captionWidth = caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption);
    const int gapFrom = caption.isEmpty() ? right : CaptionLeft - CaptionGap;
    const int gapTo = caption.isEmpty() ? right : CaptionLeft + captionWidth + CaptionGap - 1;

    // Etched: every edge a shadow line with a highlight line below or right of it.
    edge(painter, 0, top, gapFrom - 1, top, EdgeShadow);
    edge(painter, gapTo + 1, top, right - 1, top, EdgeShadow);
    edge(painter, 1, top + 1, gapFrom - 1, top + 1, EdgeHighlight);
    edge(painter, gapTo + 1, top + 1, right - 2, top + 1, EdgeHighlight);
    edge(painter, 0, top, 0, bottom - 1, EdgeShadow);
    edge(painter, 1, top + 1, 1, bottom - 2, EdgeHighlight);
    edge(painter, 0, bottom - 1, right - 1, bottom - 1, EdgeShadow);
    edge(painter, 0, bottom, right, bottom, EdgeHighlight);
    edge(painter, right - 1, top, right - 1, bottom - 1, EdgeShadow);
    edge(painter, right, top, right, bottom, EdgeHighlight);

    if (caption.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(CaptionLeft, 0, captionWidth, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

OptionButton::OptionButton(QWidget* parent)
    : QRadioButton(parent)
{
}

void MakeChosenOptionsTabStops(QWidget& window)
{
    for (OptionButton* option : window.findChildren<OptionButton*>()) {
        const Qt::FocusPolicy policy = option->focusPolicy();
        option->setFocusPolicy(option->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                   : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

void PrepareForScreenReaders(QWidget& window)
{
    for (Frame* frame : window.findChildren<Frame*>())
        frame->setAccessibleName(frame->title());
    // Qt exports a label's buddy as the list's labelled-by relation, and
    // keeps the list's own name its chosen text, so both are read.
    for (DropDownList* list : window.findChildren<DropDownList*>()) {
        Label* before = nullptr;
        for (QObject* sibling : list->parentWidget()->children()) {
            auto* const label = dynamic_cast<Label*>(sibling);
            if (!label || label->geometry().right() >= list->geometry().left()
                || label->geometry().bottom() < list->geometry().top()
                || label->geometry().top() > list->geometry().bottom())
                continue;
            if (!before || label->geometry().right() > before->geometry().right())
                before = label;
        }
        if (before)
            before->setBuddy(list);
    }
}

CommandButton::CommandButton(QWidget* parent)
    : QPushButton(parent)
{
    // An auto-default button takes the default role whenever it has the focus.
    setAutoDefault(false);
    setDefault(false);
}

Line::Line(QWidget* parent, QPoint from, QPoint to, int widthPixels, QColor colour)
    : QWidget(parent)
    , colour_(colour)
{
    // Drawn from the first end up to the second, the width centred on the path.
    const int half = (widthPixels - 1) / 2;
    const int left = std::min(from.x(), to.x());
    const int top = std::min(from.y(), to.y());
    const int length = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    if (from.y() == to.y())
        setGeometry(left, top - half, length, widthPixels);
    else
        setGeometry(left - half, top, widthPixels, length);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
}

void ButtonRoles::Add(CommandButton* button)
{
    buttons_.push_back(button);
}

void ButtonRoles::SetCancel(CommandButton* button)
{
    cancel_ = button;
}

void ButtonRoles::SetDefault(CommandButton* button)
{
    for (CommandButton* each : buttons_)
        each->setDefault(each == button);
    default_ = button;
}

bool ButtonRoles::HandleKey(const QKeyEvent& event, const QWidget* focus) const
{
    const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    if (event.key() == Qt::Key_Escape) {
        if (!cancel_)
            return false;
        cancel_->click();
        return true;
    }
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // A focused default button presses itself; any other focused one reaches here.
    for (CommandButton* each : buttons_) {
        if (each == focus) {
            each->click();
            return true;
        }
    }
    if (!default_)
        return false;
    default_->click();
    return true;
}

WindowKeys::WindowKeys(QWidget& window, const ButtonRoles& roles)
    : QObject(&window)
    , window_(window)
    , roles_(roles)
{
    // On the application, so that the keys of every control and of the open
    // lists' popups pass here before any of them acts on a key.
    QCoreApplication::instance()->installEventFilter(this);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto* const widget = qobject_cast<QWidget*>(watched);
    if (!widget || !isInside(widget, window_))
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // An open list's popup, or the message box: a window of its own that
    // handles its keys itself.
    const bool inOwnWindow = widget->window() != &window_;
    if (type == QEvent::ShortcutOverride) {
        // An open list acts on Enter and Esc here already, and closes; the
        // press follows within the same delivery of the key, if at all.
        if (inOwnWindow && isEnterOrEsc(key.key()) && !takenByList_) {
            takenByList_ = key.key();
            QMetaObject::invokeMethod(
                this, [this] { takenByList_ = 0; }, Qt::QueuedConnection);
        }
        return false;
    }
    if (!isEnterOrEsc(key.key()))
        return false;
    const int taken = std::exchange(takenByList_, 0);
    if (inOwnWindow)
        return false;
    if (taken == key.key())
        return true;
    if (key.key() == Qt::Key_Escape && (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    roles_.HandleKey(key, window_.focusWidget());
    return true;
}

FixedSize::FixedSize(QWidget& window)
    : QObject(&window)
    , window_(window)
{
    window.installEventFilter(this);
}

bool FixedSize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return false;
    if (event->type() == QEvent::Show && !watching_ && window_.windowHandle()) {
        watching_ = true;
        // The window's own signal comes as the state is asked for, before
        // the window system answers with the size to take.
        connect(window_.windowHandle(), &QWindow::windowStateChanged, this, &FixedSize::follow);
    } else if (event->type() == QEvent::WindowStateChange && (window_.windowState() & Qt::WindowMaximized)) {
        // Once the maximised state has been taken: asking before would change nothing.
        QMetaObject::invokeMethod(
            &window_, [this] { window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized); },
            Qt::QueuedConnection);
    }
    return false;
}

void FixedSize::follow(Qt::WindowState state)
{
    QWindow* const handle = window_.windowHandle();
    if (state == Qt::WindowMaximized) {
        handle->setMinimumSize(QSize(0, 0));
        handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    } else {
        handle->setMinimumSize(window_.minimumSize());
        handle->setMaximumSize(window_.maximumSize());
    }
}

void ShowMessage(QWidget* parent, const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

HeldInput::HeldInput(QWidget& window)
    : window_(window)
{
}

void HeldInput::Hold(bool on)
{
    if (on && !watching_) {
        QCoreApplication::instance()->installEventFilter(this);
        watching_ = true;
    }
    holding_ = on;
}

void HeldInput::StopWatching()
{
    holding_ = false;
    if (!watching_)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    watching_ = false;
}

void HeldInput::Release()
{
    // Posted, not sent: each is handled after the ones already waiting, as
    // held input from the window system is.
    std::vector<Event> released;
    released.swap(held_);
    for (Event& each : released) {
        if (!each.receiver)
            continue;
        if (each.event) {
            QCoreApplication::postEvent(each.receiver, each.event.release());
        } else {
            QWidget* const window = each.receiver;
            QMetaObject::invokeMethod(
                window, [window] { window->close(); }, Qt::QueuedConnection);
        }
    }
}

bool HeldInput::isInWindow(const QWidget* widget) const
{
    return isInside(widget, window_);
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event)
{
    if (!holding_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel: break;
    case QEvent::Close:
        if (watched != &window_)
            return false;
        // Ignored, so that the window stays open until the close comes again.
        event->ignore();
        held_.push_back({&window_, nullptr});
        return true;
    default: return false;
    }
    auto* const widget = qobject_cast<QWidget*>(watched);
    if (!widget || !isInWindow(widget))
        return false;
    held_.push_back({widget, std::unique_ptr<QEvent>(event->clone())});
    // Taken: no control, and no parent of one, sees it now.
    event->accept();
    return true;
}

Reactions::Reactions(QWidget& window)
    : input_(window)
{
}

void Reactions::Run(std::function<void()> reaction)
{
    if (stopped_)
        return;
    if (running_) {
        held_.push_back(std::move(reaction));
        return;
    }
    runNow(reaction);
    while (!held_.empty() && !stopped_) {
        const std::function<void()> next = std::move(held_.front());
        held_.pop_front();
        runNow(next);
    }
    input_.StopWatching();
    if (stopped_)
        return;
    input_.Release();
    if (heldBackInput_) {
        heldBackInput_ = false;
        // Input held back during the reaction may already sit in the queue
        // with nothing left to wake the loop for it; wake it now.
        if (auto* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
    }
}

void Reactions::runNow(const std::function<void()>& reaction)
{
    running_ = true;
    reaction();
    running_ = false;
}

void Reactions::HandlePendingEvents()
{
    heldBackInput_ = true;
    input_.Hold(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    input_.Hold(false);
}

void Reactions::Stop()
{
    stopped_ = true;
    held_.clear();
}

} // namespace window
