#pragma once

#include <functional>

struct xcb_connection_t;
class QObject;
class QSocketNotifier;

// An open connection to an X server whose socket is watched from the Qt event loop of its owner.
// Closing it (also from within the handler that reads its events) stops the watching and disconnects.
// Only on its owner's thread (the main thread in the program).
class XcbConnection final {
public:
    XcbConnection() = default;
    ~XcbConnection();
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    // Takes over an open connection; calls onReadable whenever its socket has data to read. The socket
    // notifier is a child of owner.
    void adopt(xcb_connection_t* connection, QObject* owner, std::function<void()> onReadable);
    void close();

    // nullptr while closed.
    xcb_connection_t* get() const { return connection_; }
    bool isOpen() const { return connection_ != nullptr; }

private:
    xcb_connection_t* connection_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
};
