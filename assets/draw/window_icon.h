#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace assets {

// The window's icon in its two sizes, drawn in colours of the standard 16-colour palette.
std::optional<QImage> drawIcon32();
std::optional<QImage> drawIcon16();

// The image with each pixel made a square of factor × factor pixels of its colour, for
// the larger icons of the desktop: the icon is pixel art, so nothing may blur it.
QImage scaledByWholeFactor(const QImage& image, int factor);

// An icon file holding the images at 4 bits per pixel with the standard palette and an
// AND mask of zeros, so no pixel is transparent; empty if a colour is not in the palette.
QByteArray iconFile(const QImage& large, const QImage& small);

} // namespace assets
