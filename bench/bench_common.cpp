#include "bench/bench_common.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

bool ready(const QWidget& window, const QComboBox& list, int count)
{
    // The handle is null until the native window exists, so it is tested before use.
    const QWindow* const handle = window.windowHandle();
    return handle && handle->isExposed() && list.count() == count && list.currentIndex() == 0;
}

// What the screen shows of the window, or its own drawing where the
// platform cannot read its screen back.
QImage shownPixels(QWidget& window)
{
    QPixmap shown;
    if (QScreen* const screen = window.screen())
        shown = screen->grabWindow(window.winId());
    if (shown.isNull())
        shown = window.grab();
    return shown.toImage();
}

} // namespace

QStringList VoltageTexts(int firstVolts, int limitVolts)
{
    QStringList texts;
    // Built up by hand: QString::arg would cost more than adding the entry.
    for (int tenths = firstVolts * 10; tenths <= limitVolts * 10; ++tenths) {
        QString text = QString::number(tenths / 10);
        text += QLatin1Char(',');
        text += QLatin1Char(static_cast<char>('0' + tenths % 10));
        texts << text;
    }
    return texts;
}

void FillWithPendingEvents(QComboBox& list, const QStringList& texts)
{
    for (const QString& text : texts) {
        list.addItem(text);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void EndWhenReady(QWidget& window, const QComboBox& list, int count, const QString& picturePath)
{
    // A zero timer fires whenever the loop has handled what was waiting.
    auto* const idle = new QTimer(&window);
    QObject::connect(idle, &QTimer::timeout, &window, [&window, &list, count, picturePath] {
        if (!ready(window, list, count))
            return;
        if (!picturePath.isEmpty() && !shownPixels(window).save(picturePath, "png"))
            std::_Exit(1);
        std::fflush(nullptr);
        std::_Exit(0);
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
