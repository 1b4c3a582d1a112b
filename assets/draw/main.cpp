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

// Writes the eight pictures, the window icon and the icon's two images as PNG files
// into the folder named on the command line.
int main(int argc, char* argv[])
{
    if (argc != 2)
        return fail("usage: draw_pictures OUTPUT-FOLDER");
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return fail("cannot create the output folder");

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
