#pragma once

#include <QString>

namespace assets {

// Where a program linking the pictures library finds them.
QString picturePath(const QString& imageBox); // ":/pictures/Image1.png" for "Image1"
// One image of the icon on its own, 16 or 32 pixels square, loadable without Qt's ICO plugin.
QString iconPicturePath(int pixels); // ":/pictures/icon-16.png" for 16

} // namespace assets
