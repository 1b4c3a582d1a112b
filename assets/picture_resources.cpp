#include "assets/picture_resources.h"

namespace assets {

QString picturePath(const QString& imageBox)
{
    return QStringLiteral(":/pictures/") + imageBox + QStringLiteral(".png");
}

QString iconPicturePath(int pixels)
{
    return QStringLiteral(":/pictures/icon-%1.png").arg(pixels);
}

} // namespace assets
