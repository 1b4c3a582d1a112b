/*
 * Shared steps for the start-up and fill measurements. One readiness test, that the window is
 * exposed and the list has the expected count with its first entry chosen, serves both waiting
 * functions: one polls it from a timer inside a running event loop, the other turns the loop
 * itself. The rest makes voltage texts, fills lists and takes medians.
 */
#include "bench/bench_common.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace bench {

namespace {

bool ready(const QWidget& window, const QComboBox& list, int count)
{
    // The handle is null until the native window exists, so it is tested before use.
    const QWindow* const handle = window.windowHandle();
    return handle && handle->isExposed() && list.count() == count && list.currentIndex() == 0;
}

} // namespace

QStringList VoltageTexts(int firstVolts, int limitVolts)
{
    QStringList texts;
    // Counting whole tenths keeps the steps exact: 5 to 37 runs from 50 to 370, giving 321 texts.
    for (int tenths = firstVolts * 10; tenths <= limitVolts * 10; ++tenths)
        texts << QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
    return texts;
}

void FillWithPendingEvents(QComboBox& list, const QStringList& texts)
{
    for (const QString& text : texts) {
        list.addItem(text);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void QuitWhenReady(QWidget& window, const QComboBox& list, int count)
{
    // A zero timer fires whenever the loop has handled what was waiting.
    auto* const idle = new QTimer(&window);
    QObject::connect(idle, &QTimer::timeout, &window, [&window, &list, count] {
        if (ready(window, list, count))
            QCoreApplication::quit();
    });
    idle->start(0);
}

void WaitUntilReady(QWidget& window, const QComboBox& list, int count)
{
    while (!ready(window, list, count))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace bench
