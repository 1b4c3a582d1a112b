#include "assets/picture_resources.h"
#include "bench/bench_common.h"
#include "window/form_runtime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <vector>

// What the window's pictures cost at start-up: decoding all eight against
// the two that start-up shows, and the window icon, read the way the window
// reads them.
namespace {

double decodeMilliseconds(const QStringList& names)
{
    QElapsedTimer clock;
    clock.start();
    for (const QString& name : names) {
        const QPixmap picture = window::ReadPicture(assets::picturePath(name));
        if (picture.isNull())
            std::abort();
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const QStringList all = {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8"};
    const QStringList shownAtStart = {"Image1", "Image2"};

    QElapsedTimer first;
    first.start();
    QIcon icon;
    for (const int pixels : {16, 32})
        icon.addPixmap(window::ReadPicture(assets::iconPicturePath(pixels)));
    const QPixmap iconPixmap = icon.pixmap(32, 32);
    const double iconMilliseconds = static_cast<double>(first.nsecsElapsed()) / 1e6;

    std::vector<double> allTimes, shownTimes;
    for (int i = 0; i < repetitions; ++i) {
        allTimes.push_back(decodeMilliseconds(all));
        shownTimes.push_back(decodeMilliseconds(shownAtStart));
    }
    qint64 decodedBytes = 0;
    for (const QString& name : all)
        decodedBytes += window::ReadPicture(assets::picturePath(name)).toImage().sizeInBytes();

    std::printf("decoding the pictures, median of %d: all eight %.3f ms, the two shown at start-up %.3f ms\n",
                repetitions, bench::Median(allTimes), bench::Median(shownTimes));
    std::printf("  the eight decoded pixmaps hold %.0f KiB; the first icon lookup took %.3f ms\n",
                static_cast<double>(decodedBytes) / 1024.0, iconMilliseconds);
    return 0;
}
