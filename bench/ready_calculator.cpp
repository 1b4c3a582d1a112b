#include "bench/bench_common.h"
#include "window/form1.h"
#include "window/form_runtime.h"

#include <QApplication>

// The calculator's own start (as in window/main.cpp), ending once it is
// ready; its one argument, if any, names where to save what it shows then.
int main(int argc, char* argv[])
{
    const QString picturePath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const window::Program program(argv[0]);

    Form1 form1;
    QApplication::setWindowIcon(form1.windowIcon());
    form1.show();
    bench::EndWhenReady(form1, *form1.findChild<QComboBox*>(QStringLiteral("Uout")), 321, picturePath);
    return QApplication::exec();
}
