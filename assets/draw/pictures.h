#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace assets {

struct Picture {
    QString name; // the image box that shows it
    QImage image;
};

// The two circuit pictures and the six package pictures; empty if one cannot be drawn.
std::optional<std::vector<Picture>> drawPictures();

std::optional<QImage> drawPositiveCircuit();
std::optional<QImage> drawNegativeCircuit();
std::optional<std::vector<Picture>> drawPackagePictures();

} // namespace assets
