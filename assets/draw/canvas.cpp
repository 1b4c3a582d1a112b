#include "assets/draw/canvas.h"

#include <cstdlib>

namespace assets {

Canvas::Canvas(int width, int height, const QColor& background)
    : image_(width, height, QImage::Format_RGB888)
{
    image_.fill(background);
}

bool Canvas::contains(int x, int y) const
{
    return x >= 0 && y >= 0 && x < width() && y < height();
}

void Canvas::set(int x, int y, const QColor& colour)
{
    if (contains(x, y))
        image_.setPixelColor(x, y, colour);
}

void Canvas::fillRect(const QRect& rect, const QColor& colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        horizontal(rect.left(), rect.right(), y, colour);
}

void Canvas::frameRect(const QRect& rect, int width, const QColor& colour)
{
    fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), colour);
    fillRect(QRect(rect.left(), rect.top(), width, rect.height()), colour);
    fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), colour);
}

void Canvas::horizontal(int x0, int x1, int y, const QColor& colour)
{
    if (x0 > x1)
        std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x)
        set(x, y, colour);
}

void Canvas::vertical(int x, int y0, int y1, const QColor& colour)
{
    if (y0 > y1)
        std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y)
        set(x, y, colour);
}

void Canvas::line(QPoint from, QPoint to, const QColor& colour, int width)
{
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    const bool steep = -dy > dx;
    int error = dx + dy;
    int x = from.x();
    int y = from.y();
    while (true) {
        for (int i = 0; i < width; ++i)
            set(steep ? x + i : x, steep ? y : y + i, colour);
        if (x == to.x() && y == to.y())
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void Canvas::fillShape(const QRect& bounds, const Shape& inside, const QColor& colour)
{
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            if (inside(x, y))
                set(x, y, colour);
}

void Canvas::outlineShape(const QRect& bounds, const Shape& inside, const QColor& colour)
{
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            if (inside(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)))
                set(x, y, colour);
}

bool inDisc(const QRect& square, int x, int y)
{
    // Doubled coordinates keep the centre of an even-sized square exact.
    const int cx2 = square.left() + square.right();
    const int cy2 = square.top() + square.bottom();
    const int dx2 = 2 * x - cx2;
    const int dy2 = 2 * y - cy2;
    const int r2 = square.width();
    return dx2 * dx2 + dy2 * dy2 <= r2 * r2;
}

} // namespace assets
