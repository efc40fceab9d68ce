#include "tests/Platform/Input/XvfbServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

QProcessEnvironment clientEnvironment(const QString& displayName) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), displayName);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

bool serverAnswers(const QString& displayName) {
    QProcess probe;
    probe.setProcessEnvironment(clientEnvironment(displayName));
    probe.start(QStringLiteral("xdpyinfo"), {}, QIODevice::ReadOnly);
    return probe.waitForFinished(5000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

} // namespace

XvfbServer::~XvfbServer() {
    stop();
}

bool XvfbServer::haveProgram(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QString XvfbServer::missingDesktopProgram() {
    for (const char* program : {"Xvfb", "xdotool", "openbox", "xterm", "xprop"}) {
        if (!haveProgram(program)) {
            return QString::fromLatin1(program);
        }
    }
    return {};
}

bool XvfbServer::start(QString* error) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = QStringLiteral("cannot make a pipe");
        return false;
    }
    const bool started = launchServer({QStringLiteral("-displayfd"), QString::number(fds[1])}, fds[1], error);
    ::close(fds[1]);
    QByteArray number;
    if (started) {
        const QDeadlineTimer deadline(15000);
        while (!number.endsWith('\n') && !deadline.hasExpired()) {
            pollfd pfd{fds[0], POLLIN, 0};
            if (poll(&pfd, 1, static_cast<int>(deadline.remainingTime())) <= 0) {
                break;
            }
            char c = 0;
            if (::read(fds[0], &c, 1) != 1) {
                break;
            }
            number.append(c);
        }
    }
    ::close(fds[0]);
    if (!started) {
        return false;
    }
    if (!number.endsWith('\n')) {
        *error = QStringLiteral("Xvfb did not tell its display number");
        stop();
        return false;
    }
    displayName_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return true;
}

bool XvfbServer::startOnReservedNumber(QString* error) {
    const int first = 1000 + static_cast<int>(QCoreApplication::applicationPid() % 20000) * 3;
    for (int number = first; number < first + 3; ++number) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            continue;
        }
        displayName_ = QStringLiteral(":%1").arg(number);
        if (launchServer({displayName_}, -1, error) && waitUntilAnswering(error)) {
            return true;
        }
        stop();
    }
    *error = QStringLiteral("no free display number for Xvfb");
    return false;
}

bool XvfbServer::restart(QString* error) {
    stop();
    return launchServer({displayName_}, -1, error) && waitUntilAnswering(error);
}

bool XvfbServer::waitUntilAnswering(QString* error) {
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && isRunning()) {
        if (serverAnswers(displayName_)) {
            // A second server on a taken number answers through the first one and then exits.
            QThread::msleep(200);
            if (isRunning()) {
                return true;
            }
            break;
        }
        QThread::msleep(50);
    }
    *error = QStringLiteral("Xvfb does not answer on ") + displayName_;
    return false;
}

bool XvfbServer::launchServer(const QStringList& displayArguments, int displayFd, QString* error) {
    process_ = std::make_unique<QProcess>();
    process_->setProgram(QStringLiteral("Xvfb"));
    // Without -noreset the server starts afresh whenever its last client leaves, which drops a client
    // that connects at that moment; a desktop session always keeps its window manager connected.
    process_->setArguments(displayArguments + QStringList{QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                          QStringLiteral("-noreset"),

                                                          QStringLiteral("-screen"), QStringLiteral("0"),
                                                          QStringLiteral("1024x768x24")});
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->setStandardOutputFile(QProcess::nullDevice());
    if (displayFd >= 0) {
        process_->setChildProcessModifier([displayFd] { ::fcntl(displayFd, F_SETFD, 0); });
    }
    process_->start();
    if (!process_->waitForStarted(5000)) {
        *error = QStringLiteral("cannot start Xvfb: ") + process_->errorString();
        process_.reset();
        return false;
    }
    return true;
}

void XvfbServer::stop() {
    if (process_) {
        process_->terminate();
        if (!process_->waitForFinished(5000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
        process_.reset();
    }
}

bool XvfbServer::isRunning() const {
    return process_ && process_->state() == QProcess::Running;
}

int XvfbServer::run(const QString& program, const QStringList& arguments, int timeoutMs) const {
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(displayName_));
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.start(program, arguments);
    if (!client.waitForFinished(timeoutMs) || client.exitStatus() != QProcess::NormalExit) {
        client.kill();
        client.waitForFinished(1000);
        return -1;
    }
    return client.exitCode();
}

std::unique_ptr<QProcess> XvfbServer::launch(const QString& program, const QStringList& arguments) const {
    auto client = std::make_unique<QProcess>();
    client->setProcessEnvironment(clientEnvironment(displayName_));
    client->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client->setStandardOutputFile(QProcess::nullDevice());
    client->start(program, arguments);
    client->waitForStarted(5000);
    return client;
}

std::unique_ptr<QProcess> XvfbServer::launchWindowManager() const {
    auto windowManager = launch(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (windowManager->state() == QProcess::NotRunning) {
            windowManager = launch(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        }
        QProcess probe;
        probe.setProcessEnvironment(clientEnvironment(displayName_));
        probe.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (probe.waitForFinished(5000) && probe.readAllStandardOutput().contains("window id")) {
            break;
        }
        QThread::msleep(50);
    }
    return windowManager;
}
