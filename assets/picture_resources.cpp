#include "assets/picture_resources.h"

namespace assets {

QString picturePath(const QString &imageBox)
{
    return QStringLiteral(":/pictures/") + imageBox + QStringLiteral(".png");
}

QString iconPath()
{
    return QStringLiteral(":/pictures/icon.ico");
}

} // namespace assets
