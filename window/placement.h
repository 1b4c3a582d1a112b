#pragma once

#include <QObject>

class QWidget;

namespace window {

// Places a window that is about to be shown for the first time: the whole
// window, frame included, centred on its screen's available area, and where
// it is larger than that area, its top-left corner inside it.
void PlaceCentred(QWidget& window);

// Keeps a window of one fixed size at that size. A window system that
// maximises it anyway (Qt's own decoration on Wayland offers to, and the
// compositor then demands the maximised size) gets its way for a moment: the
// window follows and at once goes back to its normal state and size.
class FixedSize : public QObject {
public:
    explicit FixedSize(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(Qt::WindowState state);

    QWidget& window_;
    bool watching_ = false;
};

} // namespace window
