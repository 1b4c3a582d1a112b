#pragma once

#include "window/form1.h"
#include "window/form_runtime.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

// Shared by the test programs of the window and the soak: a started Form1,
// control lookup by name, a user's pick in a list, the quiet offscreen
// platform, and a watchdog that closes every message box and tells the test
// of one it did not ask for.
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
    return !view->isVisible() && list->currentIndex() == index;
}

} // namespace fixture
