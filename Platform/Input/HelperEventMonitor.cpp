#include "HelperEventMonitor.h"

#include "InputHelper/HelperWireBytes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <spdlog/spdlog.h>
#include <utility>

namespace {

// What a category stands for in the word rule: none of it is what was typed.
constexpr char16_t delimiterStandIn = u' ';
constexpr char16_t characterStandIn = u'\uE000';

// The first wait after the helper was lost: a helper that restarts or a session that unlocks is back
// within a fraction of a second.
constexpr std::chrono::milliseconds firstRetry(50);

QString notRunning() {
    return QCoreApplication::translate(
        "HelperEventMonitor",
        "The keyboard helper penmark-inputd is not running, so no typing can be observed on Wayland. Turn "
        "it on with: sudo systemctl enable --now penmark-inputd");
}

} // namespace

HelperEventMonitor::HelperEventMonitor(QString socketPath, OwnFocus ownFocus,
                                       std::chrono::milliseconds retryInterval)
    : socketPath_(std::move(socketPath)), ownFocus_(std::move(ownFocus)), retryInterval_(retryInterval),
      nextRetry_(std::min(firstRetry, retryInterval)), failure_(notRunning()) {
    retryTimer_.setSingleShot(true);
    QObject::connect(&retryTimer_, &QTimer::timeout, &context_, [this] {
        connectToHelper();
        if (!connected_) {
            scheduleRetry();
        }
    });
    // A helper that starts makes its socket (and, started by the service manager, its folder).
    QObject::connect(&folderWatcher_, &QFileSystemWatcher::directoryChanged, &context_, [this] {
        watchSocketFolder();
        connectToHelper();
    });
    watchSocketFolder();
    QObject::connect(&socket_, &QLocalSocket::readyRead, &context_, [this] { readCategories(); });
    QObject::connect(&socket_, &QLocalSocket::disconnected, &context_, [this] {
        lost(QCoreApplication::translate(
            "HelperEventMonitor",
            "The keyboard helper closed the connection: it serves only the user of the active, unlocked "
            "session. Penmark connects again by itself."));
    });
    QObject::connect(&socket_, &QLocalSocket::errorOccurred, &context_,
                     [this](QLocalSocket::LocalSocketError error) {
                         // A connection that never came about; one closed by the helper is handled as a
                         // disconnection.
                         if (error != QLocalSocket::PeerClosedError && !connected_) {
                             lost(notRunning());
                         }
                     });
    connectToHelper();
    // At start the answer is awaited briefly, so that the first question of trust finds a helper that
    // is there: a local socket's greeting comes within milliseconds, a refusal as fast.
    if (socket_.waitForConnected(500) && socket_.waitForReadyRead(500)) {
        readCategories();
    }
}

HelperEventMonitor::~HelperEventMonitor() {
    QObject::disconnect(&socket_, nullptr, &context_, nullptr);
    socket_.abort();
}

InputObservation HelperEventMonitor::addMonitor(InputEventMask mask, Handler handler) {
    const std::uint64_t id = nextId_++;
    registrations_.emplace(id, Registration{mask, std::move(handler)});
    return lifetime_.observe([this, id] { registrations_.erase(id); });
}

void HelperEventMonitor::connectToHelper() {
    if (socket_.state() == QLocalSocket::UnconnectedState) {
        socket_.connectToServer(socketPath_, QIODevice::ReadOnly);
    }
}

void HelperEventMonitor::scheduleRetry() {
    if (!retryTimer_.isActive()) {
        retryTimer_.start(nextRetry_);
        nextRetry_ = std::min(nextRetry_ * 2, retryInterval_);
    }
}

void HelperEventMonitor::watchSocketFolder() {
    // The socket's folder, or its parent while the folder itself is away.
    const QFileInfo folder(QFileInfo(socketPath_).absolutePath());
    const QString watched = folder.isDir() ? folder.absoluteFilePath() : folder.absolutePath();
    const QStringList current = folderWatcher_.directories();
    if (current != QStringList{watched}) {
        if (!current.isEmpty()) {
            folderWatcher_.removePaths(current);
        }
        if (QFileInfo(watched).isDir()) {
            folderWatcher_.addPath(watched);
        }
    }
}

void HelperEventMonitor::readCategories() {
    const QByteArray bytes = socket_.readAll();
    const bool ownFocus = ownFocus_ && ownFocus_();
    for (const char byte : bytes) {
        switch (byte) {
        case HelperWireBytes::greeting:
            accepted();
            break;
        case HelperWireBytes::wordEnd:
            deliverUnlessOwnFocus({InputEventType::KeyUp, QString(QChar(delimiterStandIn))}, ownFocus);
            break;
        case HelperWireBytes::typing:
            deliverUnlessOwnFocus({InputEventType::KeyUp, QString(QChar(characterStandIn))}, ownFocus);
            break;
        case HelperWireBytes::mouseButton:
            deliverUnlessOwnFocus({InputEventType::LeftMouseUp, {}}, ownFocus);
            break;
        default:
            break; // a later helper's category this program doesn't know
        }
    }
}

void HelperEventMonitor::accepted() {
    // The helper greets a client it takes; a refused one is closed without a word.
    retryTimer_.stop();
    nextRetry_ = std::min(firstRetry, retryInterval_);
    connected_ = true;
    failure_.clear();
    spdlog::info("the keyboard helper is connected");
    if (connectionHandler_) {
        connectionHandler_();
    }
}

void HelperEventMonitor::lost(const QString& failure) {
    const bool changed = connected_ || failure_ != failure;
    connected_ = false;
    failure_ = failure;
    scheduleRetry();
    if (changed) {
        spdlog::info("the keyboard helper can't be reached: {}", failure.toStdString());
        if (connectionHandler_) {
            connectionHandler_();
        }
    }
}

void HelperEventMonitor::releaseEvents() {
    holding_ = false;
    // A handler may hold again while the kept ones are handed out: what it keeps comes after them.
    const std::vector<InputEvent> held = std::exchange(held_, {});
    for (const InputEvent& event : held) {
        deliver(event);
    }
}

void HelperEventMonitor::deliverUnlessOwnFocus(const InputEvent& event, bool ownFocus) {
    if (ownFocus) {
        return;
    }
    if (holding_) {
        if (held_.size() < maximumHeldEvents) {
            held_.push_back(event);
        }
        return;
    }
    deliver(event);
}

void HelperEventMonitor::deliver(const InputEvent& event) {
    const InputEventMask bit = inputEventMask(event.type);
    // A handler may remove itself or another during the delivery: walk a list of ids.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, registration] : registrations_) {
        if (registration.mask & bit) {
            ids.push_back(id);
        }
    }
    for (const std::uint64_t id : ids) {
        const auto found = registrations_.find(id);
        if (found != registrations_.end()) {
            const Handler handler = found->second.handler;
            handler(event);
        }
    }
}
