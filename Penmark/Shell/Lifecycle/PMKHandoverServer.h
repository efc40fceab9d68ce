#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <sys/types.h>

class QLocalSocket;
class QSocketNotifier;

// The running Penmark's side of a second start's hand-over: listens on a private local socket, takes
// connections of this account only (the peer's uid), and answers the one request with the
// acknowledgement before it hands over. Anything else received ends the connection unanswered, as does
// silence. Only the holder of the single-instance lock may listen: a socket left at the path by a server
// before is removed first.
//
// Whatever comes in, the socket stays: at most maximumConnections are open at a time (a new one ends the
// oldest, so that a real second start, which asks at once, gets through a flood of silent ones); when no
// connection can be taken (the process is out of file descriptors), taking them pauses and is tried again
// a moment later, the listening socket kept; and a socket file removed behind its back, or replaced by
// one nothing listens at, is noticed (the folder is watched, without waking up) and made again.
// Main thread only.
class PMKHandoverServer {
public:
    static inline const QByteArray request = QByteArrayLiteral("show\n");
    static inline const QByteArray acknowledgement = QByteArrayLiteral("shown\n");
    static constexpr int maximumConnections = 32;

    // handOver is required; it is called once per acknowledged request. A connection that has not sent
    // the request within requestTime is dropped.
    PMKHandoverServer(QString socketPath, std::function<void()> handOver,
                      std::chrono::milliseconds requestTime = std::chrono::seconds(3));
    // Stops listening and removes the socket, when it is still this server's.
    ~PMKHandoverServer();

    PMKHandoverServer(const PMKHandoverServer&) = delete;
    PMKHandoverServer& operator=(const PMKHandoverServer&) = delete;

    // False, with the reason, when nothing can listen at the path.
    [[nodiscard]] bool listen(QString* failure = nullptr);

    const QString& socketPath() const { return socketPath_; }
    // The connections taken and not yet ended.
    int openConnections() const;

private:
    void takePendingConnections();
    void take(int descriptor);
    void readRequest(QLocalSocket& socket, QByteArray& received);
    void checkSocket();
    void stopListening();
    static void drop(QLocalSocket& socket);

    QString socketPath_;
    std::function<void()> handOver_;
    std::chrono::milliseconds requestTime_;
    // The parent of the connections' sockets.
    QObject connectionContext_;
    int listening_ = -1;
    // The socket file as this server made it.
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::unique_ptr<QSocketNotifier> incoming_;
    QTimer acceptAgain_;
    // The socket's folder, while listening.
    QFileSystemWatcher folder_;
    bool reportedExhaustion_ = false;
    // Oldest first.
    std::deque<QPointer<QLocalSocket>> connections_;
};
