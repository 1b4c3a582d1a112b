#include "assets/draw/canvas.h"
#include "assets/draw/elements.h"
#include "assets/draw/pictures.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace assets {

namespace {

constexpr int PackageSize = 167;

// Both corners are included, so span(63, 18, 101, 38) is 39 columns wide and 21 rows high.
QRect span(int x0, int y0, int x1, int y1)
{
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// A hole through a tab: its rim black, the background showing through.
void drawHole(Canvas& canvas, const QRect& square)
{
    const auto inside = [&](int x, int y) { return inDisc(square, x, y); };
    canvas.fillShape(square, inside, Background);
    canvas.outlineShape(square, inside, Black);
}

void drawTo220(Canvas& canvas)
{
    const QRect tab = span(63, 18, 101, 38);
    const auto inTab = [&](int x, int y) {
        const bool notch = y >= 27 && y <= 29;
        return tab.contains(x, y) && (!notch || (x >= tab.left() + 2 && x <= tab.right() - 2));
    };
    canvas.fillShape(tab, inTab, LightGrey);
    canvas.outlineShape(tab, inTab, Black);
    drawHole(canvas, span(75, 22, 88, 35));

    // Top face: the band between tab and body, its left end slanting outwards.
    canvas.horizontal(62, 99, 39, DarkGrey);
    canvas.horizontal(60, 99, 40, DarkGrey);
    canvas.horizontal(59, 99, 41, DarkGrey);

    const QRect front = span(59, 42, 96, 79);
    canvas.fillRect(front, LightGrey);
    canvas.frameRect(front, 1, Black);

    canvas.fillRect(span(97, 40, 99, 77), DarkGrey);
    canvas.vertical(100, 39, 77, Black);

    for (const int left : {65, 77, 89}) {
        canvas.fillRect(span(left, 80, left + 5, 89), Black);
        canvas.fillRect(span(left + 2, 90, left + 3, 111), Black);
    }
}

void drawSmallTab(Canvas& canvas)
{
    const QRect tab = span(63, 18, 95, 51);
    canvas.fillRect(tab, LightGrey);
    canvas.frameRect(tab, 1, Black);
    drawHole(canvas, span(74, 21, 85, 32));

    canvas.fillRect(span(67, 52, 92, 53), DarkGrey);
    canvas.vertical(67, 52, 53, Black);
    canvas.vertical(92, 52, 53, Black);

    const QRect body = span(62, 54, 95, 87);
    // Corners cut by two pixels.
    const auto inBody = [&](int x, int y) {
        if (!body.contains(x, y))
            return false;
        const int dx = std::min(x - body.left(), body.right() - x);
        const int dy = std::min(y - body.top(), body.bottom() - y);
        return dx + dy >= 2;
    };
    canvas.fillShape(body, inBody, LightGrey);
    canvas.fillRect(span(85, 55, 91, 86), DarkGrey);
    canvas.fillRect(span(93, 55, 94, 86), DarkGrey);
    for (const int x : {67, 84, 92})
        canvas.vertical(x, 55, 86, Black);
    canvas.outlineShape(body, inBody, Black);

    for (const int left : {66, 76, 86}) {
        canvas.fillRect(span(left, 88, left + 2, 121), Black);
        canvas.vertical(left + 1, 88, 120, DarkGrey);
    }
}

void drawTo92(Canvas& canvas)
{
    // Right face: from the top face's right edge and the front's right edge to the far edge.
    const auto farEdge = [](int y) { return 135.0 - 19.0 * (y - 38) / 30.0; };
    const auto inRight = [&](int x, int y) {
        if (y < 38 || y > 68)
            return false;
        const int nearEdge = y <= 58 ? 115 + (58 - y) : 115;
        return x >= nearEdge && x <= std::lround(farEdge(y));
    };
    const QRect rightBounds = span(115, 38, 135, 68);
    canvas.fillShape(rightBounds, inRight, DarkGrey);
    canvas.line(QPoint(135, 38), QPoint(116, 68), Black);

    const auto inTop = [](int x, int y) {
        if (y < 38 || y > 58)
            return false;
        const int shift = 58 - y;
        return x >= 83 + shift && x <= 115 + shift;
    };
    const QRect topBounds = span(83, 38, 135, 58);
    canvas.fillShape(topBounds, inTop, LightGrey);
    canvas.outlineShape(topBounds, inTop, Black);

    // Front face: straight sides and top, its lower half rounded, flat at the bottom.
    const auto bottomAt = [](int x) {
        const double d = std::max(0, std::abs(x - 99) - 4) / 12.5;
        return 62 + static_cast<int>(std::lround(16.0 * std::sqrt(std::max(0.0, 1.0 - d * d))));
    };
    const auto inFront = [&](int x, int y) { return x >= 83 && x <= 115 && y >= 58 && y <= bottomAt(x); };
    const QRect frontBounds = span(83, 58, 115, 78);
    canvas.fillShape(frontBounds, inFront, LightGrey);
    canvas.outlineShape(frontBounds, inFront, Black);

    canvas.line(QPoint(88, 62), QPoint(35, 100), Black, 2);
    canvas.line(QPoint(97, 70), QPoint(93, 86), Black, 2);
    canvas.line(QPoint(93, 86), QPoint(67, 113), Black, 2);
    canvas.line(QPoint(107, 62), QPoint(105, 77), Black, 2);
    canvas.line(QPoint(105, 77), QPoint(100, 110), Black, 2);
}

struct PackagePicture {
    const char* name;
    const char* title;
    void (*drawPackage)(Canvas&);
    std::vector<Placement> marks; // left, middle and right lead
};

const PackagePicture& packagePicture(int index)
{
    static const PackagePicture pictures[] = {
        {"Image2",
         "78xx",
         drawTo220,
         {InputMark{span(41, 99, 62, 113), Pointing::Right}, GroundSign{span(74, 126, 86, 128), 119},
          OutputMark{span(97, 98, 118, 112), Pointing::Right}}},
        {"Image3",
         "78Mxx",
         drawSmallTab,
         {InputMark{span(39, 111, 60, 125), Pointing::Right}, GroundSign{span(71, 133, 83, 135), 126},
          OutputMark{span(96, 111, 117, 125), Pointing::Right}}},
        {"Image4",
         "78Lxx",
         drawTo92,
         {OutputMark{span(22, 102, 43, 116), Pointing::Left}, GroundSign{span(64, 123, 78, 125), 114},
          InputMark{span(96, 107, 117, 121), Pointing::Left}}},
        {"Image5",
         "79Lxx",
         drawTo92,
         {PlusSign{span(20, 100, 32, 112), 3}, InputMark{span(54, 116, 75, 130), Pointing::Left},
          OutputMark{span(92, 110, 113, 124), Pointing::Left}}},
        {"Image6",
         "79Mxx",
         drawSmallTab,
         {PlusSign{span(47, 111, 59, 123), 3}, InputMark{span(70, 131, 91, 145), Pointing::Right},
          OutputMark{span(96, 111, 117, 125), Pointing::Right}}},
        {"Image7",
         "79xx",
         drawTo220,
         {PlusSign{span(46, 100, 58, 112), 3}, InputMark{span(72, 119, 93, 133), Pointing::Right},
          OutputMark{span(97, 98, 118, 112), Pointing::Right}}},
    };
    return pictures[index];
}

// Must match the number of entries in the table in packagePicture().
constexpr int PackagePictureCount = 6;

} // namespace

std::optional<std::vector<Picture>> drawPackagePictures()
{
    std::vector<Picture> drawn;
    for (int i = 0; i < PackagePictureCount; ++i) {
        const PackagePicture& picture = packagePicture(i);
        Canvas canvas(PackageSize, PackageSize, Background);
        picture.drawPackage(canvas);
        if (!drawText(canvas, bold8(), picture.title, QPoint(16, 17), Black))
            return std::nullopt;
        for (const Placement& mark : picture.marks)
            if (!draw(canvas, mark))
                return std::nullopt;
        drawn.push_back({QString::fromLatin1(picture.name), canvas.image()});
    }
    return drawn;
}

std::optional<std::vector<Picture>> drawPictures()
{
    const std::optional<QImage> positive = drawPositiveCircuit();
    const std::optional<QImage> negative = drawNegativeCircuit();
    std::optional<std::vector<Picture>> packages = drawPackagePictures();
    if (!positive || !negative || !packages)
        return std::nullopt;
    std::vector<Picture> pictures{{QStringLiteral("Image1"), *positive}, {QStringLiteral("Image8"), *negative}};
    pictures.insert(pictures.end(), packages->begin(), packages->end());
    return pictures;
}

} // namespace assets
