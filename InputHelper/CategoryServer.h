#pragma once

#include "KeyCategory.h"

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <sys/types.h>
#include <vector>

class QLocalSocket;

// Serves key categories, one byte each, to the clients of one user on a local socket; a client taken is
// greeted with "h" first. A client is taken
// only when the kernel's credentials of its connection (SO_PEERCRED) name the allowed user; any other is
// closed at once, and a change of the allowed user closes every client of the previous one. A client that
// doesn't read loses what it doesn't take: its queue never holds more than a few thousand bytes.
// Main thread only.
class CategoryServer : public QObject {
    Q_OBJECT
public:
    explicit CategoryServer(QObject* parent = nullptr);

    // Listens at the path, replacing a socket a previous run left there; false (logged) when it can't.
    bool listen(const QString& path);
    // Who may connect now; nobody when empty.
    void setAllowedUser(std::optional<uid_t> user);
    void send(KeyCategory category);
    int clientCount() const { return int(clients_.size()); }

private:
    struct Client {
        QPointer<QLocalSocket> socket;
        uid_t user;
    };

    void takeConnections();
    bool mayReceive(const Client& client) const;
    void dropClosed();

    QLocalServer server_;
    std::optional<uid_t> allowedUser_;
    std::vector<Client> clients_;
};
