#pragma once

#include "assets/draw/canvas.h"

#include <QRect>

#include <string_view>
#include <vector>

namespace assets {

// One letter as rows of '#' (ink) and '.' (paper), as tall as the font's capitals;
// its first and last column hold ink, so its width is the width of its ink.
struct Glyph {
    char letter;
    std::vector<std::string_view> rows;
};

struct PixelFont {
    int height;
    int spacing; // columns between letters when a text is not fitted to a box
    std::vector<Glyph> glyphs;
};

const PixelFont& regular7();
const PixelFont& bold8();
const PixelFont& bold10();

// Draws the text with its top row at box.top() and its ink filling box from left to right:
// the columns to spare are shared out between the letters. Returns false if it does not fit.
bool drawFittedText(Canvas& canvas, const PixelFont& font, std::string_view text, const QRect& box,
                    const QColor& colour);
// Draws the text from its top-left corner with the font's own spacing.
bool drawText(Canvas& canvas, const PixelFont& font, std::string_view text, QPoint topLeft, const QColor& colour);

} // namespace assets
