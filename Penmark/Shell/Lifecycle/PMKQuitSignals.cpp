#include "Penmark/Shell/Lifecycle/PMKQuitSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalSockets[2] = {-1, -1};
constexpr int quitSignals[] = {SIGTERM, SIGINT, SIGHUP};

void writeSignal(int signalNumber) {
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // Only async-signal-safe calls here; a full socket means a quit is pending already. The interrupted
    // code keeps its errno.
    const int savedErrno = errno;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &number, 1);
    errno = savedErrno;
}

} // namespace

PMKQuitSignals::PMKQuitSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0) {
        spdlog::error("cannot make the socket for quit signals");
        return;
    }
    notifier_ = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PMKQuitSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = &writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : quitSignals) {
        sigaction(signalNumber, &action, nullptr);
    }
}

PMKQuitSignals::~PMKQuitSignals() {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (const int signalNumber : quitSignals) {
        sigaction(signalNumber, &action, nullptr);
    }
    for (int& socket : signalSockets) {
        if (socket >= 0) {
            ::close(socket);
            socket = -1;
        }
    }
}

void PMKQuitSignals::readSignal() {
    unsigned char number = 0;
    while (::read(signalSockets[1], &number, 1) == 1) {
        spdlog::info("quitting on signal {}", int(number));
        emit quitRequested(number);
    }
}
