#include "assets/draw/pixel_font.h"

namespace assets {

namespace {

const Glyph* findGlyph(const PixelFont& font, char letter)
{
    for (const Glyph& glyph : font.glyphs)
        if (glyph.letter == letter)
            return &glyph;
    return nullptr;
}

int glyphWidth(const Glyph& glyph)
{
    return static_cast<int>(glyph.rows.front().size());
}

void drawGlyph(Canvas& canvas, const Glyph& glyph, QPoint topLeft, const QColor& colour)
{
    for (int row = 0; row < static_cast<int>(glyph.rows.size()); ++row)
        for (int column = 0; column < glyphWidth(glyph); ++column)
            if (glyph.rows[row][column] == '#')
                canvas.set(topLeft.x() + column, topLeft.y() + row, colour);
}

// Fitting a text to its box relies on every row being as wide as the glyph's ink.
bool wellFormed(const PixelFont& font, const Glyph& glyph)
{
    if (static_cast<int>(glyph.rows.size()) != font.height)
        return false;
    bool inkFirst = false;
    bool inkLast = false;
    for (const std::string_view row : glyph.rows) {
        if (row.size() != glyph.rows.front().size())
            return false;
        inkFirst = inkFirst || row.front() == '#';
        inkLast = inkLast || row.back() == '#';
    }
    return inkFirst && inkLast;
}

bool collectGlyphs(const PixelFont& font, std::string_view text, std::vector<const Glyph*>& glyphs)
{
    for (const char letter : text) {
        const Glyph* glyph = findGlyph(font, letter);
        if (!glyph || !wellFormed(font, *glyph))
            return false;
        glyphs.push_back(glyph);
    }
    return !glyphs.empty();
}

} // namespace

const PixelFont& regular7()
{
    static const PixelFont font{7,
                                1,
                                {
                                    {'I', {"#", "#", "#", "#", "#", "#", "#"}},
                                    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
                                    {'F', {"####", "#...", "#...", "###.", "#...", "#...", "#..."}},
                                    {'n', {"....", "....", "###.", "#..#", "#..#", "#..#", "#..#"}},
                                    {'0', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
                                    {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
                                }};
    return font;
}

const PixelFont& bold8()
{
    static const PixelFont font{
        8,
        1,
        {
            {'G', {".####.", "######", "##....", "##.###", "##.###", "##..##", "######", ".####."}},
            {'N', {"##..##", "###.##", "###.##", "######", "######", "##.###", "##.###", "##..##"}},
            {'D', {"#####.", "######", "##..##", "##..##", "##..##", "##..##", "######", "#####."}},
            {'O', {".####.", "######", "##..##", "##..##", "##..##", "##..##", "######", ".####."}},
            {'I', {"##", "##", "##", "##", "##", "##", "##", "##"}},
            {'L', {"##...", "##...", "##...", "##...", "##...", "##...", "#####", "#####"}},
            {'M', {"##....##", "###..###", "########", "##.##.##", "##.##.##", "##....##", "##....##", "##....##"}},
            {'-', {"...", "...", "...", "###", "###", "...", "...", "..."}},
            {'n', {".....", ".....", "####.", "#####", "##.##", "##.##", "##.##", "##.##"}},
            {'u', {".....", ".....", "##.##", "##.##", "##.##", "##.##", "#####", ".####"}},
            {'t', {".##.", ".##.", "####", "####", ".##.", ".##.", ".###", "..##"}},
            {'x', {".....", ".....", "##.##", "##.##", ".###.", ".###.", "##.##", "##.##"}},
            {'7', {"#####", "#####", "...##", "...##", "..##.", "..##.", ".##..", ".##.."}},
            {'8', {".###.", "##.##", "##.##", ".###.", "##.##", "##.##", "##.##", ".###."}},
            {'9', {".###.", "##.##", "##.##", ".####", "...##", "...##", "##.##", ".###."}},
        }};
    return font;
}

const PixelFont& bold10()
{
    static const PixelFont font{
        10,
        2,
        {
            {'U',
             {"##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "#######",
              ".#####."}},
            {'b', {"##....", "##....", "##....", "#####.", "######", "##..##", "##..##", "##..##", "######", "#####."}},
            {'o', {"......", "......", "......", ".####.", "######", "##..##", "##..##", "##..##", "######", ".####."}},
            {'u', {"......", "......", "......", "##..##", "##..##", "##..##", "##..##", "##..##", "######", ".#####"}},
            {'t', {".##.", ".##.", ".##.", "####", "####", ".##.", ".##.", ".##.", ".###", "..##"}},
            {'R',
             {"#######.", "########", "##....##", "##....##", "########", "#######.", "##..##..", "##...##.",
              "##....##", "##....##"}},
            {'G',
             {"..####..", ".######.", "##....##", "##......", "##......", "##..####", "##..####", "##....##",
              ".######.", "..####.."}},
            {'N',
             {"##....##", "###...##", "####..##", "##.#..##", "##.##.##", "##.##.##", "##..#.##", "##..####",
              "##...###", "##....##"}},
            {'D',
             {"######..", "#######.", "##...###", "##....##", "##....##", "##....##", "##....##", "##...###",
              "#######.", "######.."}},
        }};
    return font;
}

bool drawFittedText(Canvas& canvas, const PixelFont& font, std::string_view text, const QRect& box,
                    const QColor& colour)
{
    std::vector<const Glyph*> glyphs;
    if (!collectGlyphs(font, text, glyphs) || box.height() != font.height)
        return false;
    int ink = 0;
    for (const Glyph* glyph : glyphs)
        ink += glyphWidth(*glyph);
    const int gaps = static_cast<int>(glyphs.size()) - 1;
    const int spare = box.width() - ink;
    if (gaps == 0 ? spare != 0 : spare < gaps)
        return false;
    int x = box.left();
    for (int i = 0; i < static_cast<int>(glyphs.size()); ++i) {
        drawGlyph(canvas, *glyphs[i], QPoint(x, box.top()), colour);
        // The wider gaps come first, so the text keeps its left edge tight.
        x += glyphWidth(*glyphs[i]) + (i < gaps ? spare / gaps + (i < spare % gaps ? 1 : 0) : 0);
    }
    return true;
}

bool drawText(Canvas& canvas, const PixelFont& font, std::string_view text, QPoint topLeft, const QColor& colour)
{
    std::vector<const Glyph*> glyphs;
    if (!collectGlyphs(font, text, glyphs))
        return false;
    int x = topLeft.x();
    for (const Glyph* glyph : glyphs) {
        drawGlyph(canvas, *glyph, QPoint(x, topLeft.y()), colour);
        x += glyphWidth(*glyph) + font.spacing;
    }
    return true;
}

} // namespace assets
