#include "window/form1_description.h"
#include "window/named_controls.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include <cstdio>
#include <string_view>

// Builds a small window the way Form1 builds its own, then makes the one
// lookup its argument names. A fault must end the program before the last
// line; a sound lookup reaches it.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const std::string_view what = argc > 1 ? argv[1] : "";

    QWidget window;
    window::NamedControls controls(window);
    auto* frame = new QGroupBox(&controls.Container(""));
    controls.Add("Frame1", *frame);
    auto* label = new QLabel(&controls.Container("Frame1"));
    controls.Add("Label1", *label);

    if (what == "sound") {
        if (&controls.Get<QLabel>("Label1") != label || &controls.Container("Frame1") != frame
            || &controls.Get<QWidget>("Frame1") != frame || window::StoredCaption(window::Form1Controls[4]).empty())
            return 2;
    } else if (what == "container") {
        new QLabel(&controls.Container("Frame2"));
    } else if (what == "name") {
        controls.Get<QLabel>("Label2").setText(QStringLiteral("none"));
    } else if (what == "kind") {
        controls.Get<QLabel>("Frame1").setText(QStringLiteral("none"));
    } else if (what == "second") {
        controls.Add("Label1", *new QLabel(&window));
    } else if (what == "option") {
        const window::ControlRow row{"Option25",
                                     window::ControlKind::OptionButton,
                                     "Frame1",
                                     "",
                                     0,
                                     0,
                                     0,
                                     0,
                                     window::TextColour::Platform,
                                     false,
                                     window::NoFlags};
        std::printf("%d\n", static_cast<int>(window::StoredCaption(row).size()));
    } else {
        return 3;
    }
    std::puts("went on");
    return 0;
}
