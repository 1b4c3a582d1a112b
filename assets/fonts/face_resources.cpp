#include "assets/fonts/face_resources.h"

namespace assets {

std::array<QString, 2> facePaths()
{
    return {QStringLiteral(":/fonts/LiberationSans-Regular.ttf"), QStringLiteral(":/fonts/LiberationSans-Bold.ttf")};
}

} // namespace assets
