#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace window {

// Mouse, key and wheel events, and a request to close the window, that
// reach the window or any of its controls (the open lists' popups included)
// while it holds input: kept in their order, and delivered again once
// released. Input from the window system never gets here while a reaction
// lets pending events run; this catches what arrives by any other road.
class HeldInput : public QObject {
public:
    explicit HeldInput(QWidget& window);

    // Holding starts watching the application's events; the watch stays
    // between holds, so that a fill does not install a filter per entry.
    void Hold(bool on);
    void StopWatching();
    // Posts what was held, in the order it came.
    void Release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Event {
        QPointer<QWidget> receiver;
        std::unique_ptr<QEvent> event; // none: a close request
    };
    bool isInWindow(const QWidget* widget) const;

    QWidget& window_;
    std::vector<Event> held_;
    bool watching_ = false;
    bool holding_ = false;
};

// Runs a window's reactions one at a time. A reaction may let pending events
// run (a list fill does, after every entry); meanwhile the user's input waits,
// from the window system or by any other road, and a reaction that arrives
// directly is held. All of them take effect as soon as the running reaction
// has ended, in their order.
class Reactions {
public:
    explicit Reactions(QWidget& window);

    void Run(std::function<void()> reaction);
    bool Running() const { return running_; }

    // Repaints and handles what waits, except the user's input.
    void HandlePendingEvents();

    // Nothing runs any more, held reactions included: the program is ending.
    void Stop();

private:
    void runNow(const std::function<void()>& reaction);

    bool running_ = false;
    bool stopped_ = false;
    bool heldBackInput_ = false;
    std::deque<std::function<void()>> held_;
    HeldInput input_;
};

} // namespace window
