#pragma once

#include <QFont>

#include <memory>

class QApplication;

namespace window {

// The application object as the calculator builds it, for as long as it
// lives: Qt is given the program's name alone, so that no argument changes
// the window; X11 is taken beside Wayland; a display that cannot be opened is
// told in one line with status 1; the version and the desktop entry's id are
// set, and the style, palette and faces prepared.
class Program {
public:
    explicit Program(char* programPath);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

private:
    int argumentCount_ = 1;
    char* arguments_[2];
    std::unique_ptr<QApplication> application_;
};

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

// A font of the carried face, whatever faces the machine has. The stored face
// is drawn with it.
QFont ShippedFont(int pixelSize, bool bold);

} // namespace window
