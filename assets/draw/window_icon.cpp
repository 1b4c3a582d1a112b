#include "assets/draw/window_icon.h"

#include "assets/draw/canvas.h"
#include "assets/draw/elements.h"
#include "assets/draw/pixel_font.h"

#include <QtEndian>

#include <array>
#include <cstdint>
#include <vector>

namespace assets {

namespace {

// The icon has its own yellow because the pictures' Background, 255, 255, 128, is not in the
// palette.
const QColor Yellow{255, 255, 0};
const QColor Navy{0, 0, 128};

// The standard 16-colour palette, in the order icon files index it.
constexpr std::array<QRgb, 16> StandardPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};

int paletteIndex(QRgb rgb)
{
    // The mask removes the alpha byte that QImage::pixel() returns, as the palette entries have
    // none.
    for (int i = 0; i < static_cast<int>(StandardPalette.size()); ++i)
        if (StandardPalette[i] == (rgb & 0xffffff))
            return i;
    return -1;
}

// Both rows belong to the column, so equal values mean one pixel.
struct ColumnSpan {
    int top;
    int bottom;
};

// A right-pointing triangle given column by column from its left edge,
// black at its edge and light grey inside.
void drawSmallRegulator(Canvas& canvas, int left, const std::vector<ColumnSpan>& columns)
{
    const int count = static_cast<int>(columns.size());
    const auto inside = [&](int x, int y) {
        const int column = x - left;
        return column >= 0 && column < count && y >= columns[column].top && y <= columns[column].bottom;
    };
    const QRect bounds(left, 0, count, canvas.height());
    canvas.fillShape(bounds, inside, LightGrey);
    canvas.outlineShape(bounds, inside, Black);
}

void putUint16(QByteArray& bytes, int value)
{
    char buffer[2];
    qToLittleEndian<quint16>(static_cast<quint16>(value), buffer);
    bytes.append(buffer, 2);
}

void putUint32(QByteArray& bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian<quint32>(value, buffer);
    bytes.append(buffer, 4);
}

int rowBytes(int bitsPerRow)
{
    // Bitmap rows are padded to whole groups of 4 bytes. A 16-pixel row takes 64 bits or 8 bytes
    // of colour, and its 16 mask bits are padded from 2 bytes to 4.
    return (bitsPerRow + 31) / 32 * 4;
}

// One image of the icon file: its bitmap header, the palette, the colour pixels
// from the bottom row up, then the AND mask.
std::optional<QByteArray> iconImage(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    QByteArray bytes;
    putUint32(bytes, 40);
    putUint32(bytes, static_cast<quint32>(width));
    putUint32(bytes, static_cast<quint32>(2 * height));
    putUint16(bytes, 1);
    putUint16(bytes, 4);
    putUint32(bytes, 0);
    const int colourRow = rowBytes(4 * width);
    const int maskRow = rowBytes(width);
    putUint32(bytes, static_cast<quint32>((colourRow + maskRow) * height));
    putUint32(bytes, 0);
    putUint32(bytes, 0);
    putUint32(bytes, 16);
    putUint32(bytes, 0);
    for (const QRgb rgb : StandardPalette) {
        bytes.append(static_cast<char>(qBlue(rgb)));
        bytes.append(static_cast<char>(qGreen(rgb)));
        bytes.append(static_cast<char>(qRed(rgb)));
        bytes.append('\0');
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < width; ++x) {
            const int index = paletteIndex(image.pixel(x, y));
            if (index < 0)
                return std::nullopt;
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        bytes.append(row);
    }
    bytes.append(QByteArray(maskRow * height, '\0'));
    return bytes;
}

} // namespace

std::optional<QImage> drawIcon32()
{
    Canvas canvas(32, 32, Yellow);
    canvas.frameRect(QRect(0, 0, 32, 32), 1, Black);
    if (!drawFittedText(canvas, bold8(), "78xx", QRect(QPoint(4, 2), QPoint(26, 9)), Navy))
        return std::nullopt;
    // The wires go first and run under the triangle, which then covers them.
    canvas.horizontal(3, 27, 18, Black);
    canvas.vertical(15, 18, 29, Black);
    // Left edge y 12-24, apex 12 columns on at y 18: one row in every two columns.
    std::vector<ColumnSpan> columns;
    // Column 0 spans rows 12 to 24, columns 1 and 2 rows 13 to 23, and so on down to column 12,
    // which is row 18 alone, the row of the wire.
    for (int column = 0; column <= 12; ++column)
        columns.push_back({12 + (column + 1) / 2, 24 - (column + 1) / 2});
    columns.front() = {12, 24};
    drawSmallRegulator(canvas, 9, columns);
    return canvas.image();
}

std::optional<QImage> drawIcon16()
{
    Canvas canvas(16, 16, Yellow);
    canvas.vertical(15, 0, 15, Black);
    canvas.horizontal(0, 15, 15, Black);
    // A figure 7, then blocks standing for the rest of the text.
    canvas.horizontal(1, 3, 1, Black);
    canvas.set(3, 2, Black);
    canvas.vertical(2, 3, 4, Black);
    for (const int left : {5, 8, 11})
        canvas.fillRect(QRect(left, 1, 2, 4), Black);
    canvas.horizontal(1, 12, 8, Black);
    canvas.vertical(7, 8, 13, Black);
    // Six rows have no middle one, so the last column narrows to row 8 to meet the wire.
    drawSmallRegulator(canvas, 4, {{6, 11}, {6, 11}, {7, 10}, {7, 10}, {8, 9}, {8, 9}, {8, 8}});
    return canvas.image();
}

QImage scaledByWholeFactor(const QImage& image, int factor)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage scaled(source.width() * factor, source.height() * factor, QImage::Format_RGB32);
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x)
            scaled.setPixel(x, y, source.pixel(x / factor, y / factor));
    return scaled;
}

QByteArray iconFile(const QImage& large, const QImage& small)
{
    const std::optional<QByteArray> images[] = {iconImage(large), iconImage(small)};
    const QImage* sources[] = {&large, &small};
    QByteArray file;
    putUint16(file, 0);
    putUint16(file, 1);
    putUint16(file, 2);
    quint32 offset = 6 + 2 * 16;
    for (int i = 0; i < 2; ++i) {
        if (!images[i])
            return {};
        file.append(static_cast<char>(sources[i]->width()));
        file.append(static_cast<char>(sources[i]->height()));
        file.append(static_cast<char>(16));
        file.append('\0');
        putUint16(file, 1);
        putUint16(file, 4);
        putUint32(file, static_cast<quint32>(images[i]->size()));
        putUint32(file, offset);
        offset += static_cast<quint32>(images[i]->size());
    }
    for (const std::optional<QByteArray>& image : images)
        file.append(*image);
    return file;
}

} // namespace assets
