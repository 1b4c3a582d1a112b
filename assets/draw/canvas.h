#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>

namespace assets {

// The four colours a picture may hold.
inline const QColor Background{255, 255, 128};
inline const QColor Black{0, 0, 0};
inline const QColor LightGrey{192, 192, 192};
inline const QColor DarkGrey{128, 128, 128};

// A picture under construction: every pixel is set explicitly, nothing is smoothed.
class Canvas {
public:
    Canvas(int width, int height, const QColor& background);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage& image() const { return image_; }

    bool contains(int x, int y) const;
    void set(int x, int y, const QColor& colour);

    void fillRect(const QRect& rect, const QColor& colour);
    // A frame of the given width drawn inside the rectangle.
    void frameRect(const QRect& rect, int width, const QColor& colour);
    void horizontal(int x0, int x1, int y, const QColor& colour);
    void vertical(int x, int y0, int y1, const QColor& colour);
    // A straight line stepped pixel by pixel; a width of 2 doubles it across its main direction.
    void line(QPoint from, QPoint to, const QColor& colour, int width = 1);

    // A shape given as a set of pixels: filled with one colour, its edge pixels with another.
    using Shape = std::function<bool(int x, int y)>;
    void fillShape(const QRect& bounds, const Shape& inside, const QColor& colour);
    void outlineShape(const QRect& bounds, const Shape& inside, const QColor& colour);

private:
    QImage image_;
};

// The pixels of a disc that just fits the given square.
bool inDisc(const QRect& square, int x, int y);

} // namespace assets
