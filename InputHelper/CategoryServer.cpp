#include "CategoryServer.h"

#include <QFile>
#include <QLocalSocket>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <linux/sockios.h>
#include <spdlog/spdlog.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

// Bytes a client may have waiting before further categories are dropped for it.
constexpr qint64 maximumQueued = 4096;
// How long taking connections pauses after the process ran out of descriptors.
constexpr std::chrono::milliseconds outOfDescriptorsPause(200);

std::optional<uid_t> peerUser(int descriptor) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return std::nullopt;
    }
    return credentials.uid;
}

} // namespace

CategoryServer::CategoryServer(QObject* parent) : QObject(parent) {
    resumeTimer_.setSingleShot(true);
    resumeTimer_.setInterval(outOfDescriptorsPause);
    connect(&resumeTimer_, &QTimer::timeout, this, [this] {
        if (listenerNotifier_) {
            listenerNotifier_->setEnabled(true);
        }
        takeConnections();
    });
}

CategoryServer::~CategoryServer() {
    listenerNotifier_.reset();
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(QFile::encodeName(path_).constData());
    }
}

bool CategoryServer::listen(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || std::size_t(name.size()) >= sizeof address.sun_path) {
        spdlog::error("cannot listen at {}: the path is empty or too long", path.toStdString());
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    // A socket a previous run left is replaced; any other file there is left alone.
    struct stat status {};
    if (::lstat(name.constData(), &status) == 0 && S_ISSOCK(status.st_mode)) {
        ::unlink(name.constData());
    }
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Anyone may knock; the peer's credentials decide who stays.
    if (descriptor < 0 ||
        ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(name.constData(), 0666) != 0 || ::listen(descriptor, SOMAXCONN) != 0) {
        spdlog::error("cannot listen at {}: {}", path.toStdString(), std::strerror(errno));
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        return false;
    }
    listener_ = descriptor;
    path_ = path;
    listenerNotifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(listenerNotifier_.get(), &QSocketNotifier::activated, this, &CategoryServer::takeConnections);
    return true;
}

void CategoryServer::setAllowedUser(std::optional<uid_t> user) {
    if (user != allowedUser_) {
        refusalLogged_ = false;
    }
    allowedUser_ = user;
    // The connections kept waiting for this user are served from now on.
    for (Client& client : clients_) {
        if (client.socket && !client.greeted && allowedUser_ && client.user == *allowedUser_) {
            greet(client);
        }
    }
    closeWhoMayNotStay();
}

void CategoryServer::setWaitingUsers(std::set<uid_t> users) {
    waitingUsers_ = std::move(users);
    closeWhoMayNotStay();
}

void CategoryServer::closeWhoMayNotStay() {
    // Aborting a client runs its disconnection handler, which prunes the list: close from a copy.
    std::vector<QPointer<QLocalSocket>> leaving;
    for (const Client& client : clients_) {
        if (client.socket && !mayStay(client)) {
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
    return client.greeted && allowedUser_ && client.user == *allowedUser_;
}

bool CategoryServer::mayWait(uid_t user) const {
    return waitingUsers_.contains(user) && (!allowedUser_ || user != *allowedUser_);
}

bool CategoryServer::mayStay(const Client& client) const {
    return mayReceive(client) || (!client.greeted && mayWait(client.user));
}

void CategoryServer::greet(Client& client) {
    // The greeting tells the client it was taken: a refused one is closed without it, a waiting one gets
    // it when it is served.
    client.greeted = true;
    client.socket->write(&HelperWireBytes::greeting, 1);
}

void CategoryServer::takeConnections() {
    while (listener_ >= 0 && !resumeTimer_.isActive()) {
        const int descriptor = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor >= 0) {
            outOfDescriptorsLogged_ = false;
            take(descriptor);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            // Out of descriptors or memory: the connections wait in the kernel's queue until some are free.
            if (!std::exchange(outOfDescriptorsLogged_, true)) {
                spdlog::warn("cannot take a connection now: {}; trying again shortly", std::strerror(errno));
            }
            listenerNotifier_->setEnabled(false);
            resumeTimer_.start();
        }
        return;
    }
}

void CategoryServer::take(int descriptor) {
    const auto user = peerUser(descriptor);
    const bool served = user && allowedUser_ && *user == *allowedUser_;
    if (!user || (!served && !mayWait(*user))) {
        // Clients knock again and again while nobody may receive (a locked session): one line until the
        // state changes.
        if (!std::exchange(refusalLogged_, true)) {
            spdlog::info("refused a client of user {}{}",
                         user ? std::to_string(*user) : std::string("unknown"),
                         allowedUser_ ? "" : "; nobody is served until a session is unlocked");
        }
        ::close(descriptor);
        return;
    }
    dropClosed();
    makeRoomFor(*user);
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(descriptor, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        socket->deleteLater();
        dropClosed();
    });
    // Clients have nothing to say: anything they send is thrown away.
    connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->readAll(); });
    clients_.push_back({socket, *user, false});
    if (served) {
        greet(clients_.back());
    }
}

void CategoryServer::makeRoomFor(uid_t user) {
    // A user at the limit loses the connection that takes least of what it is sent (the most bytes
    // left unread), the oldest among equals: a program of the session that holds connections it never
    // reads can't shut out the session's own Penmark, which reads everything at once.
    std::vector<const Client*> held;
    for (const Client& client : clients_) {
        if (client.user == user && client.socket) {
            held.push_back(&client);
        }
    }
    if (std::ssize(held) < maximumClientsPerUser) {
        return;
    }
    const auto unread = [](const Client* client) {
        int queued = 0;
        if (::ioctl(int(client->socket->socketDescriptor()), SIOCOUTQ, &queued) != 0) {
            queued = 0;
        }
        return qint64(queued) + client->socket->bytesToWrite();
    };
    // Ties keep the first found, the oldest.
    const Client* idlest = held.front();
    qint64 idlestUnread = unread(idlest);
    for (const Client* client : held) {
        if (const qint64 left = unread(client); left > idlestUnread) {
            idlest = client;
            idlestUnread = left;
        }
    }
    if (!std::exchange(roomMadeLogged_, true)) {
        spdlog::info("user {} holds {} connections: its idlest one makes room for a new one", user,
                     maximumClientsPerUser);
    }
    const QPointer<QLocalSocket> leaving = idlest->socket;
    leaving->abort();
    dropClosed();
}

void CategoryServer::dropClosed() {
    std::erase_if(clients_, [this](const Client& client) {
        return !client.socket || client.socket->state() != QLocalSocket::ConnectedState || !mayStay(client);
    });
}
