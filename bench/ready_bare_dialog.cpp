#include "bench/bench_common.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>

// A dialog of the calculator's size with one drop-down list that gets the
// 321 start-up texts once it is shown, with pending events after each.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    QDialog dialog;
    dialog.setFixedSize(785, 214);
    QComboBox list(&dialog);
    list.setGeometry(56, 13, 65, 21);
    dialog.show();
    QMetaObject::invokeMethod(
        &dialog,
        [&list] {
            bench::FillWithPendingEvents(list, bench::VoltageTexts(5, 37));
            list.setCurrentIndex(0);
        },
        Qt::QueuedConnection);
    bench::EndWhenReady(dialog, list, 321, argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    return app.exec();
}
