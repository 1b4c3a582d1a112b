#include "bench/bench_common.h"
#include "bench/floor_window.h"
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
#include <utility>
#include <vector>

// One choice of "7805" on the shown window (empty the list, fill it to 40,0
// with pending events after each entry, choose the first entry), the same
// choice on the floor's window, and refills of the same texts into the
// drop-down list of a bare dialog, plain and with pending events after each
// entry. Each measured step is a function of its own, kept out of line, so
// that callgrind can count it alone (--toggle-collect=measured*).
namespace {

[[gnu::noinline]] void measuredCalculatorChoice(QRadioButton& option)
{
    option.click();
}

[[gnu::noinline]] void measuredFloorChoice(bench::FloorWindow& floor)
{
    floor.ChooseFirstVoltageType();
}

[[gnu::noinline]] void measuredPlainRefill(QComboBox& list, const QStringList& texts)
{
    list.clear();
    for (const QString& text : texts)
        list.addItem(text);
    list.setCurrentIndex(0);
}

[[gnu::noinline]] void measuredRefillWithPendingEvents(QComboBox& list, const QStringList& texts)
{
    list.clear();
    bench::FillWithPendingEvents(list, texts);
    list.setCurrentIndex(0);
}

void waitUntilExposed(QWidget& window)
{
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

// Runs a step a number of times, each followed by the repaint it leaves to
// the event loop; the medians without and with that repaint.
template <class Step>
std::pair<double, double> timed(int repetitions, Step step)
{
    std::vector<double> alone, painted;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer clock;
        clock.start();
        step();
        alone.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
        painted.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return {bench::Median(alone), bench::Median(painted)};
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
    const auto choice = timed(repetitions, [option1] { measuredCalculatorChoice(*option1); });
    QStringList texts;
    for (int i = 0; i < uout->count(); ++i)
        texts << uout->itemText(i);
    form1.hide();

    bench::FloorWindow floor;
    floor.show();
    bench::WaitUntilReady(floor, *floor.Uout(), 321);
    const auto floorChoice = timed(repetitions, [&floor] { measuredFloorChoice(floor); });
    floor.hide();

    QDialog dialog;
    dialog.setFixedSize(785, 214);
    QComboBox list(&dialog);
    list.setGeometry(56, 13, 65, 21);
    dialog.show();
    waitUntilExposed(dialog);
    const auto plain = timed(repetitions, [&list, &texts] { measuredPlainRefill(list, texts); });
    const auto withEvents = timed(repetitions, [&list, &texts] { measuredRefillWithPendingEvents(list, texts); });

    std::printf("voltage-type choice \"7805\" (%lld entries), medians of %d, without / with the repaint after it\n",
                static_cast<long long>(texts.size()), repetitions);
    std::printf("  calculator %.3f / %.3f ms (target 16.7 ms)\n", choice.first, choice.second);
    std::printf("  floor      %.3f / %.3f ms\n", floorChoice.first, floorChoice.second);
    std::printf("  bare dialog refill, plain %.3f / %.3f ms, with pending events after each entry %.3f / %.3f ms\n",
                plain.first, plain.second, withEvents.first, withEvents.second);
    std::printf("  calculator / refill with pending events %.2f, / floor %.2f\n", choice.first / withEvents.first,
                choice.first / floorChoice.first);
    return 0;
}
