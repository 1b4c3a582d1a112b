#include "window/placement.h"

#include "window/frame_extents.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace window {

void PlaceCentred(QWidget& window)
{
    const QScreen* const screen = window.screen();
    if (!screen)
        return;
    // Before the window is mapped, Qt knows no frame yet.
    const QMargins frame = FrameExtentsBeforeMapping(window).value_or(
        QMargins(window.geometry().left() - window.frameGeometry().left(),
                 window.geometry().top() - window.frameGeometry().top(),
                 window.frameGeometry().right() - window.geometry().right(),
                 window.frameGeometry().bottom() - window.geometry().bottom()));
    const QRect available = screen->availableGeometry();
    QRect outer = QRect(QPoint(), window.size()).marginsAdded(frame);
    outer.moveCenter(available.center());
    if (outer.width() > available.width())
        outer.moveLeft(available.left());
    if (outer.height() > available.height())
        outer.moveTop(available.top());
    window.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window.size()));
}

FixedSize::FixedSize(QWidget& window)
    : QObject(&window)
    , window_(window)
{
    window.installEventFilter(this);
}

bool FixedSize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return false;
    if (event->type() == QEvent::Show && !watching_ && window_.windowHandle()) {
        watching_ = true;
        // The window's own signal comes as the state is asked for, before
        // the window system answers with the size to take.
        connect(window_.windowHandle(), &QWindow::windowStateChanged, this, &FixedSize::follow);
    } else if (event->type() == QEvent::WindowStateChange && (window_.windowState() & Qt::WindowMaximized)) {
        // Once the maximised state has been taken: asking before would change nothing.
        QMetaObject::invokeMethod(
            &window_, [this] { window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized); },
            Qt::QueuedConnection);
    }
    return false;
}

void FixedSize::follow(Qt::WindowState state)
{
    QWindow* const handle = window_.windowHandle();
    if (state == Qt::WindowMaximized) {
        handle->setMinimumSize(QSize(0, 0));
        handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    } else {
        handle->setMinimumSize(window_.minimumSize());
        handle->setMaximumSize(window_.maximumSize());
    }
}

} // namespace window
