#pragma once

#include "assets/draw/canvas.h"
#include "assets/draw/pixel_font.h"

#include <QPoint>
#include <QRect>

#include <string_view>
#include <variant>

namespace assets {

enum class Pointing { Right, Left };

// The drawing elements the pictures are made of, each placed by the coordinates
// that the picture's table gives for it.
struct Wire {
    QPoint from; // horizontal or vertical, both ends included
    QPoint to;
};
struct Terminal {
    QPoint centre;
};
struct Junction {
    QPoint centre;
};
struct Capacitor {
    int x; // the vertical wire it sits across
    int upperTop; // top row of the upper plate
};
struct Resistor {
    QRect box;
};
struct Regulator {
    int left; // x of the vertical edge
    int top; // top of that edge; the apex lies 32 to the right at mid-height
};
struct InputMark {
    QRect box;
    Pointing pointing;
};
struct OutputMark {
    QRect box;
    Pointing pointing;
};
struct GroundSign {
    QRect bar; // three rows thick; the stroke stands on its middle column
    int strokeTop; // the stroke runs down to the row above the bar
};
struct PlusSign {
    QRect box;
    int stroke;
};
struct Label {
    const PixelFont& font;
    std::string_view text;
    QRect box; // the text's ink fills it
};

using Placement = std::variant<Wire, Terminal, Junction, Capacitor, Resistor, Regulator, InputMark, OutputMark,
                               GroundSign, PlusSign, Label>;

// Draws one element; returns false where an element cannot be drawn as placed.
bool draw(Canvas& canvas, const Placement& placement);

// The pixels of a mark's triangle: full height at its base, one pixel at its apex.
bool inMarkTriangle(const QRect& box, Pointing pointing, int x, int y);

} // namespace assets
