#include "window/keys.h"

#include "window/controls.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <utility>

namespace window {

namespace {

bool isEnterOrEsc(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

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
    if (!widget || !IsInWindow(widget, window_))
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

} // namespace window
