#include "window/named_controls.h"

#include <QtGlobal>

namespace window {

namespace {
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

NamedControls::NamedControls(QWidget& window)
    : window_(window)
{
}

void NamedControls::Add(std::string_view name, QWidget& control)
{
    const QString key = qs(name);
    if (key.isEmpty() || controls_.contains(key))
        fault("names no control or a second one", name);
    controls_.insert(key, &control);
}

QWidget& NamedControls::Container(std::string_view name) const
{
    return name.empty() ? window_ : find(name);
}

QWidget& NamedControls::find(std::string_view name) const
{
    QWidget* const control = controls_.value(qs(name));
    if (!control)
        fault("names no control of the window", name);
    return *control;
}

void NamedControls::fault(const char* what, std::string_view name)
{
    // qFatal, not an assertion: a release build must not go on with a
    // parentless control or a null one.
    qFatal("Form1: \"%.*s\" %s", static_cast<int>(name.size()), name.data(), what);
}

} // namespace window
