#include "assets/draw/pictures.h"
#include "assets/draw/window_icon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int fail(const char* what)
{
    std::fprintf(stderr, "draw_pictures: %s\n", what);
    return 1;
}

} // namespace

// The icon for the desktop at 64, 128 and 256 pixels, each scaled from the 32-pixel image.
int writeLargeIcons(const QDir& folder)
{
    const std::optional<QImage> large = assets::drawIcon32();
    if (!large)
        return fail("the icon text does not fit its place");
    for (const int factor : {2, 4, 8}) {
        const QString name = QStringLiteral("icon-%1.png").arg(large->width() * factor);
        if (!assets::scaledByWholeFactor(*large, factor).save(folder.filePath(name), "PNG"))
            return fail("cannot write a large icon");
    }
    return 0;
}

// Writes the eight pictures, the window icon and the icon's two images as PNG files
// into the folder named on the command line; with --large-icons before it, only the
// icon at the sizes that the desktop shows beyond those two.
int main(int argc, char* argv[])
{
    const bool largeIcons = argc == 3 && QByteArray(argv[1]) == "--large-icons";
    if (argc != 2 && !largeIcons)
        return fail("usage: draw_pictures [--large-icons] OUTPUT-FOLDER");
    const QDir folder(QString::fromLocal8Bit(argv[argc - 1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return fail("cannot create the output folder");
    if (largeIcons)
        return writeLargeIcons(folder);

    const std::optional<std::vector<assets::Picture>> pictures = assets::drawPictures();
    if (!pictures)
        return fail("a picture element does not fit its place");
    for (const assets::Picture& picture : *pictures)
        if (!picture.image.save(folder.filePath(picture.name + QStringLiteral(".png")), "PNG"))
            return fail("cannot write a picture");

    const std::optional<QImage> large = assets::drawIcon32();
    const std::optional<QImage> small = assets::drawIcon16();
    if (!large || !small)
        return fail("the icon text does not fit its place");
    const QByteArray icon = assets::iconFile(*large, *small);
    if (icon.isEmpty())
        return fail("the icon uses a colour outside the standard palette");
    if (!writeFile(folder.filePath(QStringLiteral("icon.ico")), icon)
        || !large->save(folder.filePath(QStringLiteral("icon-32.png")), "PNG")
        || !small->save(folder.filePath(QStringLiteral("icon-16.png")), "PNG"))
        return fail("cannot write the icon");
    return 0;
}
