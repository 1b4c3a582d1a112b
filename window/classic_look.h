#pragma once

#include <QColor>
#include <QPalette>
#include <QRgb>

class QPainter;
class QStyle;

namespace window {

// The classic three-dimensional edge colours, the same on every desktop.
inline constexpr QRgb EdgeShadow = 0xFF808080;
inline constexpr QRgb EdgeHighlight = 0xFFFFFFFF;
inline constexpr QRgb EdgeDarkShadow = 0xFF000000;
inline constexpr QRgb EdgeLight = 0xFFC0C0C0;

// One pixel row or column of an edge, from (x1, y1) to (x2, y2) inclusive.
void DrawEdge(QPainter& painter, int x1, int y1, int x2, int y2, QRgb colour);

// True for a window background on which light text reads better than dark:
// the stored text colours are all dark.
bool IsDarkBackground(QColor colour);

// Fusion's standard light palette, the one the stored colours were chosen on.
QPalette LightPalette();

// Fusion, with the focus shown from the start and the default button marked
// the classic way; it keeps the window light when the desktop turns dark.
QStyle* NewClassicStyle();

// The light palette where the desktop's window background is dark; a light
// desktop palette stays as the user chose it.
void UseLightPaletteOnDarkDesktop();

} // namespace window
