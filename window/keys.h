#pragma once

#include <QObject>

#include <vector>

class QKeyEvent;
class QWidget;

namespace window {

class CommandButton;

// The default and cancel roles of a window's push buttons. Qt gives these
// only to dialogs, where the focus moves the default role along; here the
// role stays where the reactions put it.
class ButtonRoles {
public:
    void Add(CommandButton* button);
    void SetCancel(CommandButton* button);
    // Makes Enter press this button, taking the role from any other.
    void SetDefault(CommandButton* button);

    // Enter presses the focused push button, or else the default one; Esc
    // presses the cancel button. True when the key was used.
    bool HandleKey(const QKeyEvent& event, const QWidget* focus) const;

private:
    std::vector<CommandButton*> buttons_;
    CommandButton* cancel_ = nullptr;
    CommandButton* default_ = nullptr;
};

// Enter and Esc in a window, the same on every desktop and platform. On the
// window's controls they go to its button roles alone: a desktop theme that
// makes Enter open a list or choose an option never sees them (Space keeps
// the platform's meaning). While a list is open they belong to the list:
// Enter takes the entry, Esc closes it, and neither reaches the window, even
// where the platform delivers the key to the window once the list has closed.
class WindowKeys : public QObject {
public:
    WindowKeys(QWidget& window, const ButtonRoles& roles);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    const ButtonRoles& roles_;
    // The key that an open list took before its press was delivered; 0: none.
    int takenByList_ = 0;
};

} // namespace window
