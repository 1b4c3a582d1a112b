#pragma once

#include <QString>

#include <array>

namespace assets {

// Where a program linking the faces library finds the window's two embedded faces,
// Liberation Sans 2 Regular and Bold, stored uncompressed.
std::array<QString, 2> facePaths();

} // namespace assets
