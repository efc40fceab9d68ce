#include "Penmark/Shell/Lifecycle/PMKHandoverClient.h"

#include "Penmark/Shell/Lifecycle/PMKHandoverServer.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

PMKHandoverClient::PMKHandoverClient(QString socketPath, std::chrono::milliseconds timeout)
    : socketPath_(std::move(socketPath)), timeout_(timeout) {}

bool PMKHandoverClient::handOver(QString* failure) const {
    const auto fail = [failure](const QString& reason) {
        if (failure != nullptr) {
            *failure = reason;
        }
        return false;
    };
    const QDeadlineTimer deadline(timeout_);
    const auto remaining = [&deadline] {
        return int(deadline.remainingTime());
    };
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(remaining())) {
        return fail(socket.errorString());
    }
    socket.write(PMKHandoverServer::request);
    if (!socket.waitForBytesWritten(remaining())) {
        return fail(socket.errorString());
    }
    const QByteArray& expected = PMKHandoverServer::acknowledgement;
    QByteArray answer;
    while (true) {
        answer.append(socket.read(expected.size() - answer.size()));
        if (answer == expected) {
            return true;
        }
        if (!expected.startsWith(answer)) {
            return fail(QStringLiteral("the running Penmark answered something else"));
        }
        if (deadline.hasExpired() || !socket.waitForReadyRead(remaining())) {
            return fail(deadline.hasExpired() ? QStringLiteral("the running Penmark did not answer in time")
                                              : socket.errorString());
        }
    }
}
