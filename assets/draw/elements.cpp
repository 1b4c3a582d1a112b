#include "assets/draw/elements.h"

#include <cstdlib>

namespace assets {

namespace {

// Half the height of a right-pointing triangle's column, counted from the apex:
// straight from the full half-height at the base down to zero at the apex.
int halfHeightAt(int fromApex, int length, int halfHeight)
{
    // Adding length before dividing by 2 * length rounds to the nearest row. With length 32 and
    // halfHeight 16, distances 0, 1, 2 and 3 from the apex give 0, 1, 1 and 2. The length is a
    // divisor and must be above zero.
    return (2 * halfHeight * fromApex + length) / (2 * length);
}

bool drawElement(Canvas& canvas, const Wire& wire)
{
    if (wire.from.x() != wire.to.x() && wire.from.y() != wire.to.y())
        return false;
    canvas.line(wire.from, wire.to, Black);
    return true;
}

bool drawElement(Canvas& canvas, const Terminal& terminal)
{
    const QRect square(terminal.centre - QPoint(3, 3), QSize(7, 7));
    const auto inside = [&](int x, int y) { return inDisc(square, x, y); };
    canvas.fillShape(square, inside, Background);
    canvas.outlineShape(square, inside, Black);
    return true;
}

bool drawElement(Canvas& canvas, const Junction& junction)
{
    const QRect square(junction.centre - QPoint(2, 2), QSize(5, 5));
    canvas.fillShape(
        square, [&](int x, int y) { return inDisc(square, x, y); }, Black);
    return true;
}

bool drawElement(Canvas& canvas, const Capacitor& capacitor)
{
    const int top = capacitor.upperTop;
    canvas.fillRect(QRect(capacitor.x - 7, top, 15, 3), Black);
    canvas.fillRect(QRect(capacitor.x - 7, top + 6, 15, 3), Black);
    // The wire stops at the plates: between them there is only the gap.
    canvas.vertical(capacitor.x, top + 3, top + 5, Background);
    return true;
}

bool drawElement(Canvas& canvas, const Resistor& resistor)
{
    canvas.fillRect(resistor.box, LightGrey);
    canvas.frameRect(resistor.box, 2, Black);
    return true;
}

bool drawElement(Canvas& canvas, const Regulator& regulator)
{
    const int apexX = regulator.left + 32;
    const int middle = regulator.top + 16;
    for (int x = regulator.left; x <= apexX; ++x) {
        const int half = halfHeightAt(apexX - x, 32, 16);
        canvas.vertical(x, middle - half, middle + half, x == regulator.left ? Black : LightGrey);
        // The slanting edges: two pixels thick, stepping one row every two columns.
        canvas.vertical(x, middle - half, std::min(middle - half + 1, middle), Black);
        canvas.vertical(x, std::max(middle + half - 1, middle), middle + half, Black);
    }
    return drawFittedText(canvas, regular7(), "IC1", QRect(regulator.left + 6, regulator.top + 13, 12, 7), Black);
}

bool drawMark(Canvas& canvas, const QRect& box, Pointing pointing, bool filled)
{
    if (box.height() % 2 == 0)
        return false;
    const auto inside = [&](int x, int y) { return inMarkTriangle(box, pointing, x, y); };
    if (filled)
        canvas.fillShape(box, inside, Black);
    else
        canvas.outlineShape(box, inside, Black);
    return true;
}

bool drawElement(Canvas& canvas, const InputMark& mark)
{
    return drawMark(canvas, mark.box, mark.pointing, false);
}

bool drawElement(Canvas& canvas, const OutputMark& mark)
{
    return drawMark(canvas, mark.box, mark.pointing, true);
}

bool drawElement(Canvas& canvas, const GroundSign& sign)
{
    if (sign.bar.height() != 3 || sign.bar.width() % 2 == 0)
        return false;
    const int x = sign.bar.center().x();
    canvas.vertical(x, sign.strokeTop, sign.bar.top() - 1, Black);
    canvas.fillRect(sign.bar, Black);
    return true;
}

bool drawElement(Canvas& canvas, const PlusSign& sign)
{
    const int offsetX = (sign.box.width() - sign.stroke) / 2;
    const int offsetY = (sign.box.height() - sign.stroke) / 2;
    canvas.fillRect(QRect(sign.box.left() + offsetX, sign.box.top(), sign.stroke, sign.box.height()), Black);
    canvas.fillRect(QRect(sign.box.left(), sign.box.top() + offsetY, sign.box.width(), sign.stroke), Black);
    return true;
}

bool drawElement(Canvas& canvas, const Label& label)
{
    return drawFittedText(canvas, label.font, label.text, label.box, Black);
}

} // namespace

bool inMarkTriangle(const QRect& box, Pointing pointing, int x, int y)
{
    if (!box.contains(x, y))
        return false;
    const int length = box.width() - 1;
    const int fromApex = pointing == Pointing::Right ? box.right() - x : x - box.left();
    const int middle = box.top() + box.height() / 2;
    return std::abs(y - middle) <= halfHeightAt(fromApex, length, box.height() / 2);
}

bool draw(Canvas& canvas, const Placement& placement)
{
    return std::visit([&](const auto& element) { return drawElement(canvas, element); }, placement);
}

} // namespace assets
