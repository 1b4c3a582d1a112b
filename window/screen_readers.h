#pragma once

class QWidget;

namespace window {

// Screen readers reach the lines as nameless separators, and an option's
// toggle action chooses it as a click does; call once, before the first window.
void InstallScreenReaderSupport();

// What a screen reader announces: each list with the label that stands
// before it on its row, each frame by its own caption (Qt would name a frame
// inside another after the outer one). Lines announce nothing.
void PrepareForScreenReaders(QWidget& window);

} // namespace window
