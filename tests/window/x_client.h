#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QThread>
#include <QVector>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

// The tests that watch the real program from outside, as the window system
// and a window manager see it: an X connection of the test's own, the
// program's window found by its process, its properties, place and pixels.
namespace xclient {

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
Owned<Reply> own(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

// Waits for a condition, checking it often: generous limits, no fixed sleeps.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(10);
    }
    return true;
}

class Connection {
public:
    Connection()
        : connection_(xcb_connect(nullptr, nullptr))
    {
    }
    ~Connection() { xcb_disconnect(connection_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ok() const { return !xcb_connection_has_error(connection_); }
    xcb_connection_t* get() const { return connection_; }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }
    QSize screenSize() const
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        return {screen->width_in_pixels, screen->height_in_pixels};
    }

    xcb_atom_t atom(const char* name) const
    {
        const auto reply = own(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, uint16_t(qstrlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // A property's 32-bit items (atoms, cardinals, windows); empty when unset.
    QVector<uint32_t> cardinals(xcb_window_t window, const char* property) const
    {
        const auto reply = own(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr));
        QVector<uint32_t> items;
        if (!reply || reply->format != 32)
            return items;
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        items.reserve(count);
        for (int i = 0; i < count; ++i)
            items.push_back(values[i]);
        return items;
    }

    QByteArray text(xcb_window_t window, const char* property) const
    {
        const auto reply = own(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16), nullptr));
        if (!reply || reply->format != 8)
            return {};
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    // The mapped client window of a process, at any depth below the root:
    // a window manager puts it into a frame of its own.
    xcb_window_t windowOf(qint64 pid) const { return findWindow(root(), pid); }

    bool viewable(xcb_window_t window) const
    {
        const auto attributes = own(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // The window's client area, in root coordinates.
    QRect geometry(xcb_window_t window) const
    {
        const auto size = own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        const auto place = own(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root(), 0, 0), nullptr));
        if (!size || !place)
            return {};
        return {place->dst_x, place->dst_y, size->width, size->height};
    }

    // The window's pixels as the X server holds them, of the part that is
    // on the screen: the server has no others.
    QByteArray pixels(xcb_window_t window) const
    {
        const QRect placed = geometry(window);
        const QRect shown = placed.intersected(QRect(QPoint(), screenSize()));
        if (shown.isEmpty())
            return {};
        const QPoint from = shown.topLeft() - placed.topLeft();
        const auto image = own(xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(from.x()), int16_t(from.y()),
                          uint16_t(shown.width()), uint16_t(shown.height()), ~0u),
            nullptr));
        if (!image)
            return {};
        return QByteArray(reinterpret_cast<const char*>(xcb_get_image_data(image.get())),
                          xcb_get_image_data_length(image.get()));
    }

    // A client message to the root window, as a pager or a window manager's
    // own controls send it.
    void sendToRoot(xcb_window_t window, const char* type, std::initializer_list<uint32_t> data) const
    {
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom(type);
        int i = 0;
        for (const uint32_t each : data)
            event.data.data32[i++] = each;
        xcb_send_event(connection_, 0, root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
    }

private:
    xcb_window_t findWindow(xcb_window_t parent, qint64 pid) const
    {
        const auto tree = own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const QVector<uint32_t> owner = cardinals(children[i], "_NET_WM_PID");
            if (owner.size() == 1 && owner.front() == pid && viewable(children[i])
                && !text(children[i], "WM_NAME").isEmpty())
                return children[i];
            if (const xcb_window_t below = findWindow(children[i], pid))
                return below;
        }
        return XCB_WINDOW_NONE;
    }

    xcb_connection_t* connection_;
};

// The real program, started with these arguments and environment changes.
inline std::unique_ptr<QProcess> startProgram(const QStringList& arguments, const QProcessEnvironment& environment
                                                                            = QProcessEnvironment::systemEnvironment())
{
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(environment);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->start(QStringLiteral(PROGRAM_PATH), arguments);
    if (!program->waitForStarted(30000))
        return nullptr;
    return program;
}

inline void endProgram(QProcess& program)
{
    if (program.state() == QProcess::NotRunning)
        return;
    program.terminate();
    if (!program.waitForFinished(30000))
        program.kill();
    program.waitForFinished(30000);
}

// The pixels once they have stopped changing: the same in several grabs
// over more than a second, which outlasts the start-up's list fill.
inline QByteArray settledPixels(const Connection& x, xcb_window_t window)
{
    QByteArray last;
    int same = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        const QByteArray now = x.pixels(window);
        same = (!now.isEmpty() && now == last) ? same + 1 : 0;
        if (same == 6)
            return now;
        last = now;
        QThread::msleep(250);
    }
    return {};
}

} // namespace xclient
