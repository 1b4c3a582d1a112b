#pragma once

#include "window/form1.h"
#include "window/form_runtime.h"

#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>

// Shared by the test programs of the window and the soak: a started Form1,
// control lookup by name, a user's pick in a list, the quiet offscreen
// platform, a watchdog that closes every message box and tells the test
// of one it did not ask for, and a wait for the window system to catch up.
namespace fixture {

template <class Control = QWidget>
Control* find(const QWidget& form, const char* name)
{
    auto* control = form.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control named %s", name);
    return control;
}

// A message box that the test closes, and what it showed.
struct SeenMessage {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool seen = false;
};

class Watchdog : public QObject {
public:
    explicit Watchdog(int intervalMilliseconds = 20)
    {
        timer_.setInterval(intervalMilliseconds);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
    }

    // The next message box is expected: record it and press its OK.
    void ExpectMessage(SeenMessage* into) { expected_ = into; }
    bool SawUnexpected() const { return unexpected_; }
    // Every message box closed so far, expected or not.
    int Closed() const { return closed_; }
    // Its timer wakes the event loop; a test that measures how soon the
    // loop wakes by itself stops it meanwhile.
    void Pause() { timer_.stop(); }
    void Resume() { timer_.start(); }

private:
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        ++closed_;
        if (!expected_) {
            unexpected_ = true;
            box->reject();
            return;
        }
        expected_->text = box->text();
        expected_->title = box->windowTitle();
        expected_->icon = box->icon();
        expected_->buttons = box->standardButtons();
        expected_->seen = true;
        expected_ = nullptr;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }

    QTimer timer_;
    SeenMessage* expected_ = nullptr;
    bool unexpected_ = false;
    int closed_ = 0;
};

// The offscreen platform says so whenever a list opens its popup.
inline void quietOffscreenPlatform()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            previous(type, context, text);
    });
}

inline void prepareApplication()
{
    quietOffscreenPlatform();
    window::PrepareApplication();
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

// On X11 a window's activation, and the focus changes of a list's popup that
// has opened and closed, come from the X server some time after the
// requests that caused them. A change of a property of the test's own on the
// window, asked for after all of those requests, comes back after all of
// their events: once it is back and handled, the focus is where it stays.
class WindowSystemRoundTrip : public QObject, public QAbstractNativeEventFilter {
public:
    // False when the change did not come back in time.
    static bool Run(QWidget& window, int timeoutMilliseconds = 20000)
    {
        auto* const x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        // The offscreen platform has the interface too, without a connection.
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection()) {
            QCoreApplication::processEvents();
            return true;
        }
        static WindowSystemRoundTrip* const instance = new WindowSystemRoundTrip(x11->connection());
        return instance->run(window.window()->winId(), timeoutMilliseconds);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
            && reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == atom_)
            ++returned_;
        return false;
    }

private:
    explicit WindowSystemRoundTrip(xcb_connection_t* connection)
        : QObject(qApp) // ends with the application, which forgets the filter then
        , connection_(connection)
    {
        static const char name[] = "_REGULATOR_TEST_ROUND_TRIP";
        xcb_intern_atom_reply_t* const reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(sizeof name - 1), name), nullptr);
        atom_ = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        qApp->installNativeEventFilter(this);
    }

    bool run(WId window, int timeoutMilliseconds)
    {
        if (atom_ == XCB_ATOM_NONE)
            return false;
        const quint32 sent = ++sent_;
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, xcb_window_t(window), atom_, XCB_ATOM_CARDINAL, 32, 1,
                            &sent);
        xcb_flush(connection_);
        if (!QTest::qWaitFor([this, sent] { return returned_ >= sent; }, timeoutMilliseconds))
            return false;
        // The focus changes reported before it are delivered by now or with
        // the next round of events.
        QCoreApplication::processEvents();
        return true;
    }

    xcb_connection_t* const connection_;
    xcb_atom_t atom_ = XCB_ATOM_NONE;
    quint32 sent_ = 0;
    quint32 returned_ = 0;
};

// Waits until the window is the active one, with every focus change the
// window system still had to report handled; keys sent before may be lost
// (an access key needs an active window) or reach a list's closed popup.
inline bool settledActive(QWidget& window, int timeoutMilliseconds = 20000)
{
    const QDeadlineTimer deadline(timeoutMilliseconds);
    for (;;) {
        if (!WindowSystemRoundTrip::Run(window, int(std::max<qint64>(deadline.remainingTime(), 1))))
            return false;
        if (QApplication::activeWindow() == &window && QGuiApplication::focusWindow() == window.windowHandle())
            return true;
        // Its activation is still on the way: wait for it, then make sure
        // nothing reported after it takes it away again.
        if (!QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; },
                             int(std::max<qint64>(deadline.remainingTime(), 1))))
            return false;
    }
}

// Shows a new Form1 and waits until its start-up has ended.
template <class Form = Form1>
std::unique_ptr<Form> startForm()
{
    auto form = std::make_unique<Form>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    auto* uout = find<QComboBox>(*form, "Uout");
    // Generous: the machine may be busy with other builds.
    for (QDeadlineTimer deadline(20000); uout->currentText().isEmpty() && !deadline.hasExpired();)
        QTest::qWait(5);
    if (uout->currentText().isEmpty())
        return nullptr;
    return form;
}

// Ends a test's form, then its watchdog: false when a message box appeared
// that the test did not expect.
template <class Form>
bool endForm(std::unique_ptr<Form>& form, std::unique_ptr<Watchdog>& watchdog)
{
    form.reset();
    const bool unexpected = watchdog->SawUnexpected();
    watchdog.reset();
    return !unexpected;
}

// The user opens the list, moves to the entry with this text and takes it.
inline bool pick(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    if (index < 0)
        return false;
    list->showPopup();
    QAbstractItemView* const view = list->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    view->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    if (view->isVisible() || list->currentIndex() != index)
        return false;
    // The popup's focus changes on the window system's side follow.
    return WindowSystemRoundTrip::Run(*list->window());
}

} // namespace fixture
