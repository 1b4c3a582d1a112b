#pragma once

#include <QWidget>

#include <string>
#include <string_view>
#include <unordered_map>

namespace window {

// A window's controls by their stored names. A name that is not there, or a
// control of another kind than the one asked for, is a fault of the program
// itself: it ends the program with a message saying which, in every build,
// while the window is being built.
class NamedControls {
public:
    explicit NamedControls(QWidget& window);

    // A second control of the same name is the same fault.
    void Add(std::string_view name, QWidget& control);

    // The control that holds others; the empty name stands for the window.
    QWidget& Container(std::string_view name) const;

    template <class Control>
    Control& Get(std::string_view name) const
    {
        auto* const found = dynamic_cast<Control*>(&find(name));
        if (!found)
            fault("is a control of another kind", name);
        return *found;
    }

private:
    QWidget& find(std::string_view name) const;
    [[noreturn]] static void fault(const char* what, std::string_view name);

    QWidget& window_;
    std::unordered_map<std::string, QWidget*> controls_;
};

} // namespace window
