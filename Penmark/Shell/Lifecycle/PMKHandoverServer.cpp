#include "Penmark/Shell/Lifecycle/PMKHandoverServer.h"

#include "Platform/Diagnostics/ProgramStop.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The account of the process at the other end, or -1 when it cannot be told.
long peerUid(const QLocalSocket& socket) {
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials) {
        return -1;
    }
    return long(credentials.uid);
}

} // namespace

PMKHandoverServer::PMKHandoverServer(QString socketPath, std::function<void()> handOver,
                                     std::chrono::milliseconds requestTime)
    : socketPath_(std::move(socketPath)), handOver_(std::move(handOver)), requestTime_(requestTime),
      server_(std::make_unique<QLocalServer>()) {
    if (!handOver_) {
        programStop(QStringLiteral("The hand-over server needs what to do on a hand-over"));
    }
    // Owner-only, whatever the umask; the folder is owner-only too.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                     [this] { takePendingConnections(); });
}

PMKHandoverServer::~PMKHandoverServer() {
    server_->close();
}

bool PMKHandoverServer::listen(QString* failure) {
    // What a server before (one killed, or gone with its machine) left is in the way of listening.
    QLocalServer::removeServer(socketPath_);
    if (server_->listen(socketPath_)) {
        return true;
    }
    if (failure != nullptr) {
        *failure = server_->errorString();
    }
    return false;
}

void PMKHandoverServer::takePendingConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (const long uid = peerUid(*socket); uid != long(::geteuid())) {
            spdlog::warn("a connection to the hand-over socket from another account ({}) was refused", uid);
            drop(*socket);
            continue;
        }
        auto received = std::make_shared<QByteArray>();
        QObject::connect(socket, &QLocalSocket::readyRead, socket,
                         [this, socket, received] { readRequest(*socket, *received); });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(requestTime_, socket, [socket, received] {
            if (*received != request) {
                drop(*socket);
            }
        });
        if (socket->bytesAvailable() > 0) {
            readRequest(*socket, *received);
        }
    }
}

void PMKHandoverServer::readRequest(QLocalSocket& socket, QByteArray& received) {
    if (received == request) {
        // Nothing more is read after the request.
        socket.readAll();
        return;
    }
    received.append(socket.read(request.size() - received.size() + 1));
    if (!request.startsWith(received)) {
        spdlog::debug("something else than a hand-over came in on the hand-over socket; dropped");
        drop(socket);
        return;
    }
    if (received != request) {
        return;
    }
    socket.write(acknowledgement);
    socket.flush();
    socket.disconnectFromServer();
    handOver_();
}

void PMKHandoverServer::drop(QLocalSocket& socket) {
    socket.abort();
    socket.deleteLater();
}
