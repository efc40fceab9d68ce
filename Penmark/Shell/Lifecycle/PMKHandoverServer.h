#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// The running Penmark's side of a second start's hand-over: listens on a private local socket, takes
// connections of this account only (the peer's uid), and answers the one request with the
// acknowledgement before it hands over. Anything else received ends the connection unanswered, as does
// silence. Only the holder of the single-instance lock may listen: a socket left at the path by a server
// before is removed first. Main thread only.
class PMKHandoverServer {
public:
    static inline const QByteArray request = QByteArrayLiteral("show\n");
    static inline const QByteArray acknowledgement = QByteArrayLiteral("shown\n");

    // handOver is required; it is called once per acknowledged request. A connection that has not sent
    // the request within requestTime is dropped.
    PMKHandoverServer(QString socketPath, std::function<void()> handOver,
                      std::chrono::milliseconds requestTime = std::chrono::seconds(3));
    // Stops listening and removes the socket.
    ~PMKHandoverServer();

    PMKHandoverServer(const PMKHandoverServer&) = delete;
    PMKHandoverServer& operator=(const PMKHandoverServer&) = delete;

    // False, with the reason, when nothing can listen at the path.
    [[nodiscard]] bool listen(QString* failure = nullptr);

    const QString& socketPath() const { return socketPath_; }

private:
    void takePendingConnections();
    void readRequest(QLocalSocket& socket, QByteArray& received);
    static void drop(QLocalSocket& socket);

    QString socketPath_;
    std::function<void()> handOver_;
    std::chrono::milliseconds requestTime_;
    std::unique_ptr<QLocalServer> server_;
};
