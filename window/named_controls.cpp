#include "window/named_controls.h"

#include <QtGlobal>

namespace window {

NamedControls::NamedControls(QWidget& window)
    : window_(window)
{
}

void NamedControls::Add(std::string_view name, QWidget& control)
{
    if (name.empty() || !controls_.emplace(std::string(name), &control).second)
        fault("names no control or a second one", name);
}

QWidget& NamedControls::Container(std::string_view name) const
{
    return name.empty() ? window_ : find(name);
}

QWidget& NamedControls::find(std::string_view name) const
{
    const auto found = controls_.find(std::string(name));
    if (found == controls_.end())
        fault("names no control of the window", name);
    return *found->second;
}

void NamedControls::fault(const char* what, std::string_view name)
{
    // qFatal, not an assertion: a release build must not go on with a
    // parentless control or a null one.
    qFatal("Form1: \"%.*s\" %s", static_cast<int>(name.size()), name.data(), what);
}

} // namespace window
