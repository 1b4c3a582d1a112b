#include "bench/bench_common.h"
#include "bench/floor_window.h"

#include <QApplication>

// The floor's start, ending once it is ready as the calculator's does.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::PrepareFloorApplication();

    bench::FloorWindow floor;
    QApplication::setWindowIcon(floor.windowIcon());
    floor.show();
    bench::EndWhenReady(floor, *floor.Uout(), 321, argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    return app.exec();
}
