#include "window/form_runtime.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unistd.h>
#include <utility>

namespace window {

namespace {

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
    if (const char* const platform = std::getenv("QT_QPA_PLATFORM"); platform && *platform)
        line += std::string(" (the platform is chosen by QT_QPA_PLATFORM, now \"") + platform + "\")";
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    // Not Qt's abort: a display that is not there is no crash.
    _exit(1);
}

} // namespace

MissingDisplayReport::MissingDisplayReport(const char* programPath)
    : state_(std::make_unique<State>())
{
    const std::string path = programPath ? programPath : "";
    state_->programName = path.substr(path.find_last_of('/') + 1);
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

void PrepareApplication()
{
    // The stored sizes were made for this style's indicators and margins.
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The stored face is missing on most systems; these share Arial's
    // metrics, which keep every stored caption whole in its control.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("Nimbus Sans"), QStringLiteral("Nimbus Sans L"),
                                QStringLiteral("Arial")});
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
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(BorderWidth);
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
