#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace window {

// The frame a window manager will put around a window that is not mapped
// yet, in the window's own pixels: asked of the window manager on X11, when it
// offers to tell. None without a window manager, or on another platform.
std::optional<QMargins> FrameExtentsBeforeMapping(QWidget& window);

} // namespace window
