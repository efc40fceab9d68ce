#include "Platform/X11/XcbConnection.h"

#include <QSocketNotifier>
#include <xcb/xcb.h>

XcbConnection::~XcbConnection() {
    close();
}

void XcbConnection::adopt(xcb_connection_t* connection, QObject* owner, std::function<void()> onReadable) {
    close();
    connection_ = connection;
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, owner);
    QObject::connect(notifier_, &QSocketNotifier::activated, owner, std::move(onReadable));
}

void XcbConnection::close() {
    if (notifier_ != nullptr) {
        // Deleted later: close() may run from within the notifier's own signal.
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
    }
}
