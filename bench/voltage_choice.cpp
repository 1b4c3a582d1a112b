#include "bench/bench_common.h"
#include "window/form1.h"
#include "window/form_runtime.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <vector>

// One choice of "7805" on the shown window (empty the list, fill it to 40,0
// with pending events after each entry, choose the first entry) against a
// plain refill of the same texts into a drop-down list of a bare dialog.
namespace {

double milliseconds(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    window::PrepareApplication();

    Form1 form1;
    form1.show();
    auto* const uout = form1.findChild<QComboBox*>(QStringLiteral("Uout"));
    bench::WaitUntilReady(form1, *uout, 321);
    auto* const option1 = form1.findChild<QRadioButton*>(QStringLiteral("Option1"));

    std::vector<double> choice, choicePainted;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer clock;
        clock.start();
        option1->click();
        choice.push_back(milliseconds(clock));
        // What the window still repaints once the handler has ended.
        QCoreApplication::processEvents();
        choicePainted.push_back(milliseconds(clock));
    }
    QStringList texts;
    for (int i = 0; i < uout->count(); ++i)
        texts << uout->itemText(i);
    form1.hide();

    QDialog dialog;
    dialog.setFixedSize(785, 214);
    QComboBox list(&dialog);
    list.setGeometry(56, 13, 65, 21);
    dialog.show();
    while (!dialog.windowHandle() || !dialog.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();

    std::vector<double> plain, withEvents;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer clock;
        clock.start();
        list.clear();
        for (const QString& text : texts)
            list.addItem(text);
        list.setCurrentIndex(0);
        plain.push_back(milliseconds(clock));
        QCoreApplication::processEvents();
    }
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer clock;
        clock.start();
        list.clear();
        bench::FillWithPendingEvents(list, texts);
        list.setCurrentIndex(0);
        withEvents.push_back(milliseconds(clock));
        QCoreApplication::processEvents();
    }

    std::printf("voltage-type choice \"7805\" (%lld entries), median of %d: %.3f ms, %.3f ms with the repaint after it "
                "(target 16.7 ms)\n",
                static_cast<long long>(texts.size()), repetitions, bench::Median(choice), bench::Median(choicePainted));
    std::printf("  bare dialog refill of the same texts: plain %.3f ms, with pending events after each entry %.3f ms\n",
                bench::Median(plain), bench::Median(withEvents));
    std::printf("  ratio of the choice to the plain refill %.1f, to the refill with pending events %.2f\n",
                bench::Median(choice) / bench::Median(plain), bench::Median(choice) / bench::Median(withEvents));
    return 0;
}
