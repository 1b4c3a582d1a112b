#include "bench/bench_common.h"
#include "window/form1.h"
#include "window/form_runtime.h"

#include <QApplication>

// The calculator's own start (as in window/main.cpp), ending once it is ready.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    window::PrepareApplication();

    Form1 form1;
    QApplication::setWindowIcon(form1.windowIcon());
    form1.show();
    bench::EndWhenReady(form1, *form1.findChild<QComboBox*>(QStringLiteral("Uout")), 321,
                        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    return app.exec();
}
