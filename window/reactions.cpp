#include "window/reactions.h"

#include "window/controls.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

namespace window {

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
    return IsInWindow(widget, window_);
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
