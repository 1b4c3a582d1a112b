#pragma once

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;

// What Form1's reactions need of the platform, on Qt Widgets: the controls
// with the members the reactions call, the push-button roles, the message
// box, pending events and the order in which reactions run. Every quirk of
// Qt that the window depends on is handled here and nowhere else.
namespace window {

// Reports a display that cannot be opened while the application object is
// built: one line that says so and names the variables to set, and status 1.
// Qt reports any platform it cannot open, whichever it picked, with one fatal
// message, after warnings of its own; until Opened, every message is held
// back, and the held ones go out as usual once the display is open.
// Built before the program states its own platform preference, so that the
// line names only the user's.
class MissingDisplayReport {
public:
    explicit MissingDisplayReport(const char* programPath);
    ~MissingDisplayReport();
    MissingDisplayReport(const MissingDisplayReport&) = delete;
    MissingDisplayReport& operator=(const MissingDisplayReport&) = delete;

    void Opened();

    struct State;

private:
    std::unique_ptr<State> state_;
};

// Where an X display is there beside Wayland, the window runs on X11, where
// it is placed, framed and kept at its size; Wayland stays the fallback. A
// platform the user chose is left alone. Call before the application object.
void PreferX11BesideWayland();

// The style the stored sizes were made for, a light palette where the
// desktop's is dark, and the two faces the program carries (Liberation Sans 2,
// Regular and Bold, with Arial's metrics, which keep every stored caption
// whole); call once, before the first window is built.
void PrepareApplication();

// Places a window that is about to be shown for the first time: the whole
// window, frame included, centred on its screen's available area, and where
// it is larger than that area, its top-left corner inside it.
void PlaceCentred(QWidget& window);

// A font of the carried face, whatever faces the machine has. The stored face
// is drawn with it.
QFont ShippedFont(int pixelSize, bool bold);

// True for a window background on which light text reads better than dark:
// the stored text colours are all dark.
bool IsDarkBackground(QColor colour);

// Fusion's standard light palette, the one the stored colours were chosen on.
QPalette LightPalette();

// One of the program's own PNG pictures. Read as PNG alone: asked to find
// out a file's format, Qt first loads every image plugin it has.
QPixmap ReadPicture(const QString& path);

// A drop-down list: entries can be chosen, never typed. Choices made by the
// program raise no signal the window binds; a user's choice raises activated.
class DropDownList : public QComboBox {
public:
    explicit DropDownList(QWidget* parent);

    void AddItem(const QString& text);
    void Clear();
    int ListIndex() const; // -1: none chosen
    // False, and nothing chosen anew, for an index that names no entry.
    bool SetListIndex(int index);
    QString List(int index) const;
    QString Text() const; // empty with none chosen
    // Chooses the entry with this text; a text that is no entry changes nothing.
    void SetText(const QString& text);
    void SetFocus();
};

// A label that sizes itself to its text: it grows to the right and
// downwards from its top-left corner, or stays centred in its container.
class Label : public QLabel {
public:
    enum class Growth { FromTopLeft, CentredInContainer };
    Label(QWidget* parent, Growth growth);

    void SetCaption(const QString& caption);

private:
    void fitToText();
    const Growth growth_;
};

// An image box: a fixed single border of two pixels, the classic sunken
// edge, with its picture unscaled inside it. A box hidden at start decodes
// its picture only when it is first shown.
class ImageBox : public QLabel {
public:
    ImageBox(QWidget* parent, const QString& picturePath, bool shown);
    static constexpr int BorderWidth = 2;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void decodePicture();
    QString picturePath_;
};

// A frame with a caption; its option buttons form one group. Drawn as the
// classic etched frame, which the stored places of its controls expect: the
// top edge runs through the middle of the caption's line, and the caption,
// in the frame's colour and font, interrupts it near the left end.
class Frame : public QGroupBox {
public:
    explicit Frame(QWidget* parent);
    static constexpr int CaptionLeft = 8;
    // Free pixels between the top edge and the caption, on either side.
    static constexpr int CaptionGap = 2;
    // The row of the top edge's dark line.
    int TopEdge() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class OptionButton : public QRadioButton {
public:
    explicit OptionButton(QWidget* parent);
};

// Tab enters each option group at its chosen button; afterwards Qt keeps
// the button that last had the focus as the group's tab stop.
void MakeChosenOptionsTabStops(QWidget& window);

// What a screen reader announces: each list with the label that stands
// before it on its row, each frame by its own caption (Qt would name a frame
// inside another after the outer one). Lines announce nothing.
void PrepareForScreenReaders(QWidget& window);

// Never the default by itself: the window's ButtonRoles give that role.
class CommandButton : public QPushButton {
public:
    explicit CommandButton(QWidget* parent);
};

// A straight line of one colour and a width in pixels.
class Line : public QWidget {
public:
    Line(QWidget* parent, QPoint from, QPoint to, int widthPixels, QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QColor colour_;
};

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

// Keeps a window of one fixed size at that size. A window system that
// maximises it anyway (Qt's own decoration on Wayland offers to, and the
// compositor then demands the maximised size) gets its way for a moment: the
// window follows and at once goes back to its normal state and size.
class FixedSize : public QObject {
public:
    explicit FixedSize(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(Qt::WindowState state);

    QWidget& window_;
    bool watching_ = false;
};

// A modal warning with one OK button; returns once the user has closed it.
void ShowMessage(QWidget* parent, const QString& text, const QString& title);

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
