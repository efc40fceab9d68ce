#pragma once

#include "KeyCategory.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <set>
#include <sys/types.h>
#include <vector>

class QLocalSocket;

// Serves key categories, one byte each, to the clients of one user on a local socket; a client taken is
// greeted with "h" first. A client is taken
// only when the kernel's credentials of its connection (SO_PEERCRED) name the allowed user; any other is
// closed at once, and a change of the allowed user closes every client of the previous one. The waiting
// users' new connections (the user of a locked session, the users of the seat's other sessions) are kept,
// sent nothing and not greeted, so that they are served the moment their user is allowed again. A user holds
// at most a few connections: a further one takes the place of the one that reads least, so that no program of
// a session shuts out the others. A client that doesn't read loses what it doesn't take: its queue never
// holds more than a few thousand bytes. When the process runs out of descriptors the waiting connections stay
// queued and are taken a moment later: the socket keeps listening whatever happens to one connection. Main
// thread only.
class CategoryServer : public QObject {
    Q_OBJECT
public:
    // Connections one user may hold at once.
    static constexpr int maximumClientsPerUser = 8;

    explicit CategoryServer(QObject* parent = nullptr);
    ~CategoryServer() override;
    CategoryServer(const CategoryServer&) = delete;
    CategoryServer& operator=(const CategoryServer&) = delete;

    // Listens at the path, replacing a socket a previous run left there; false (logged) when it can't.
    bool listen(const QString& path);
    // Who may connect now; nobody when empty.
    void setAllowedUser(std::optional<uid_t> user);
    // Whose connections wait while their user is not allowed; nobody's when empty.
    void setWaitingUsers(std::set<uid_t> users);
    void send(KeyCategory category);
    int clientCount() const { return int(clients_.size()); }

private:
    struct Client {
        QPointer<QLocalSocket> socket;
        uid_t user;
        bool greeted;
    };

    void takeConnections();
    void take(int descriptor);
    bool mayReceive(const Client& client) const;
    bool mayWait(uid_t user) const;
    bool mayStay(const Client& client) const;
    void greet(Client& client);
    // Closes a connection of the user when it holds as many as it may.
    void makeRoomFor(uid_t user);
    void closeWhoMayNotStay();
    void dropClosed();

    int listener_ = -1;
    QString path_;
    std::unique_ptr<QSocketNotifier> listenerNotifier_;
    // Turns taking connections on again after the process ran out of descriptors.
    QTimer resumeTimer_;
    std::optional<uid_t> allowedUser_;
    std::set<uid_t> waitingUsers_;
    std::vector<Client> clients_;
    // Whether a refusal was logged since the allowed user last changed, and running out of descriptors
    // since a connection was last taken: one line per change of state, however often clients knock.
    bool refusalLogged_ = false;
    bool outOfDescriptorsLogged_ = false;
    bool roomMadeLogged_ = false;
};
