#pragma once

#include <QString>

namespace assets {

// Where a program linking the pictures library finds them.
QString picturePath(const QString &imageBox); // ":/pictures/Image1.png" for "Image1"
QString iconPath();                           // ":/pictures/icon.ico"

} // namespace assets
