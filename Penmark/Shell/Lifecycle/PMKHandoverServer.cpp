#include "Penmark/Shell/Lifecycle/PMKHandoverServer.h"

#include "Platform/Diagnostics/ProgramStop.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Taking connections is tried again this long after the process ran out of file descriptors.
constexpr std::chrono::milliseconds acceptPause{500};
// The kernel keeps this many connections waiting while taking them pauses.
constexpr int backlog = 64;

// The account of the process at the other end, or -1 when it cannot be told.
long peerUid(int descriptor) {
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials) {
        return -1;
    }
    return long(credentials.uid);
}

// Whether something listens at the socket path.
bool answers(const QByteArray& path) {
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof address.sun_path)) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0) {
        return false;
    }
    const bool connected =
        ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        errno == EAGAIN;
    ::close(descriptor);
    return connected;
}

QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

PMKHandoverServer::PMKHandoverServer(QString socketPath, std::function<void()> handOver,
                                     std::chrono::milliseconds requestTime)
    : socketPath_(std::move(socketPath)), handOver_(std::move(handOver)), requestTime_(requestTime) {
    if (!handOver_) {
        programStop(QStringLiteral("The hand-over server needs what to do on a hand-over"));
    }
    acceptAgain_.setSingleShot(true);
    acceptAgain_.setInterval(acceptPause);
    QObject::connect(&acceptAgain_, &QTimer::timeout, &connectionContext_, [this] {
        if (incoming_) {
            incoming_->setEnabled(true);
            takePendingConnections();
        }
    });
    QObject::connect(&folder_, &QFileSystemWatcher::directoryChanged, &connectionContext_,
                     [this] { checkSocket(); });
}

PMKHandoverServer::~PMKHandoverServer() {
    QObject::disconnect(&folder_, nullptr, nullptr, nullptr);
    stopListening();
    for (const QPointer<QLocalSocket>& socket : connections_) {
        if (socket) {
            socket->abort();
        }
    }
}

bool PMKHandoverServer::listen(QString* failure) {
    const auto fail = [failure](const QString& reason) {
        if (failure != nullptr) {
            *failure = reason;
        }
        return false;
    };
    stopListening();
    const QByteArray path = QFile::encodeName(socketPath_);
    sockaddr_un address{};
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path)) {
        return fail(QStringLiteral("the socket path is empty or too long"));
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    // What a server before (one killed, or gone with its machine) left is in the way of listening.
    ::unlink(path.constData());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0) {
        return fail(systemError("socket"));
    }
    struct stat made {};
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const QString reason = systemError("bind");
        ::close(descriptor);
        return fail(reason);
    }
    // Owner-only, whatever the umask; the folder is owner-only too.
    if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(descriptor, backlog) != 0 ||
        ::stat(path.constData(), &made) != 0) {
        const QString reason = systemError("listen");
        ::close(descriptor);
        ::unlink(path.constData());
        return fail(reason);
    }
    listening_ = descriptor;
    device_ = made.st_dev;
    inode_ = made.st_ino;
    incoming_ = std::make_unique<QSocketNotifier>(listening_, QSocketNotifier::Read);
    QObject::connect(incoming_.get(), &QSocketNotifier::activated, &connectionContext_,
                     [this] { takePendingConnections(); });
    if (const QString folder = QFileInfo(socketPath_).path(); !folder_.directories().contains(folder)) {
        folder_.addPath(folder);
    }
    return true;
}

void PMKHandoverServer::stopListening() {
    incoming_.reset();
    acceptAgain_.stop();
    if (listening_ < 0) {
        return;
    }
    ::close(listening_);
    listening_ = -1;
    // Only the file this server made: a successor's stays.
    const QByteArray path = QFile::encodeName(socketPath_);
    struct stat entry {};
    if (::lstat(path.constData(), &entry) == 0 && entry.st_dev == device_ && entry.st_ino == inode_) {
        ::unlink(path.constData());
    }
}

int PMKHandoverServer::openConnections() const {
    return int(std::count_if(connections_.cbegin(), connections_.cend(),
                             [](const QPointer<QLocalSocket>& socket) { return !socket.isNull(); }));
}

void PMKHandoverServer::takePendingConnections() {
    while (listening_ >= 0) {
        const int descriptor = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor >= 0) {
            take(descriptor);
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return;
        }
        if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) {
            continue;
        }
        // Out of file descriptors or memory: the connection waits in the kernel while taking pauses,
        // and the socket stays.
        if (!reportedExhaustion_) {
            reportedExhaustion_ = true;
            spdlog::warn("the hand-over socket cannot take a connection now ({}); trying again shortly",
                         std::strerror(errno));
        }
        incoming_->setEnabled(false);
        acceptAgain_.start();
        return;
    }
}

void PMKHandoverServer::take(int descriptor) {
    if (const long uid = peerUid(descriptor); uid != long(::geteuid())) {
        spdlog::warn("a connection to the hand-over socket from another account ({}) was refused", uid);
        ::close(descriptor);
        return;
    }
    reportedExhaustion_ = false;
    auto* socket = new QLocalSocket(&connectionContext_);
    if (!socket->setSocketDescriptor(descriptor, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    // The oldest connections make room: a second start asks at once, a stale connection never does.
    connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                      [](const QPointer<QLocalSocket>& open) { return open.isNull(); }),
                       connections_.end());
    while (int(connections_.size()) >= maximumConnections) {
        if (QLocalSocket* oldest = connections_.front()) {
            drop(*oldest);
        }
        connections_.pop_front();
    }
    connections_.emplace_back(socket);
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

void PMKHandoverServer::checkSocket() {
    const QByteArray path = QFile::encodeName(socketPath_);
    struct stat entry {};
    const bool present = ::lstat(path.constData(), &entry) == 0;
    if (listening_ >= 0 && present && entry.st_dev == device_ && entry.st_ino == inode_) {
        return;
    }
    // Another server that listens there now is left alone; a dead socket or another file is not.
    if (present && S_ISSOCK(entry.st_mode) && answers(path)) {
        return;
    }
    spdlog::warn("the hand-over socket {} was gone; listening there again", socketPath_.toStdString());
    if (QString failure; !listen(&failure)) {
        // Tried again at the folder's next change.
        spdlog::warn("a second start of Penmark cannot hand over to this one: {}", failure.toStdString());
    }
}

void PMKHandoverServer::drop(QLocalSocket& socket) {
    socket.abort();
    socket.deleteLater();
}
