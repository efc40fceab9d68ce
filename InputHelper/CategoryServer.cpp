#include "CategoryServer.h"

#include <QFile>
#include <QLocalSocket>
#include <spdlog/spdlog.h>
#include <sys/socket.h>

namespace {

// Bytes a client may have waiting before further categories are dropped for it.
constexpr qint64 maximumQueued = 4096;
constexpr char greeting = 'h';

std::optional<uid_t> peerUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return std::nullopt;
    }
    return credentials.uid;
}

} // namespace

CategoryServer::CategoryServer(QObject* parent) : QObject(parent) {
    // Anyone may knock; the peer's credentials decide who stays.
    server_.setSocketOptions(QLocalServer::WorldAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &CategoryServer::takeConnections);
}

bool CategoryServer::listen(const QString& path) {
    QLocalServer::removeServer(path);
    if (!server_.listen(path)) {
        spdlog::error("cannot listen at {}: {}", path.toStdString(), server_.errorString().toStdString());
        return false;
    }
    return true;
}

void CategoryServer::setAllowedUser(std::optional<uid_t> user) {
    allowedUser_ = user;
    // Aborting a client runs its disconnection handler, which prunes the list: close from a copy.
    std::vector<QPointer<QLocalSocket>> leaving;
    for (const Client& client : clients_) {
        if (client.socket && !mayReceive(client)) {
            leaving.push_back(client.socket);
        }
    }
    for (const QPointer<QLocalSocket>& socket : leaving) {
        if (socket) {
            socket->abort();
        }
    }
    dropClosed();
}

void CategoryServer::send(KeyCategory category) {
    const char byte = static_cast<char>(category);
    // Each write asks again whose the connection is, so that no byte ever reaches a user no longer
    // allowed, whatever happened to the list since; a copy, since a write may end a connection.
    std::vector<QPointer<QLocalSocket>> receivers;
    for (const Client& client : clients_) {
        if (client.socket && mayReceive(client)) {
            receivers.push_back(client.socket);
        }
    }
    for (const QPointer<QLocalSocket>& socket : receivers) {
        if (socket && socket->state() == QLocalSocket::ConnectedState &&
            socket->bytesToWrite() < maximumQueued) {
            socket->write(&byte, 1);
        }
    }
}

bool CategoryServer::mayReceive(const Client& client) const {
    return allowedUser_ && client.user == *allowedUser_;
}

void CategoryServer::takeConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        const auto user = peerUser(*socket);
        if (!user || !allowedUser_ || *user != *allowedUser_) {
            spdlog::info("refused a client of user {}",
                         user ? std::to_string(*user) : std::string("unknown"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            socket->deleteLater();
            dropClosed();
        });
        // Clients have nothing to say: anything they send is thrown away.
        connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->readAll(); });
        clients_.push_back({socket, *user});
        // The greeting tells the client it was taken: a refused one is closed without it.
        socket->write(&greeting, 1);
    }
}

void CategoryServer::dropClosed() {
    std::erase_if(clients_, [this](const Client& client) {
        return !client.socket || client.socket->state() != QLocalSocket::ConnectedState || !mayReceive(client);
    });
}
