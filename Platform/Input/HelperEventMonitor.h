#pragma once

#include "Platform/Input/GlobalEventMonitor.h"

#include <QFileSystemWatcher>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// Input events on a Wayland session, from the keyboard helper (penmark-inputd): it tells only which kind
// of key or button was released, one byte each, and this monitor turns each into the event the word rule
// reads: a space for a word's end, a private-use character for other typing, a left mouse-up for
// a button. While the helper can't be reached it tries again, quickly at first and then at an interval,
// and at once when something changes in the socket's folder (a helper that starts again), and says why in
// words for the user. Keys typed while one of this program's own windows has the keyboard are not handed out.
// Main thread only.
class HelperEventMonitor final : public GlobalEventMonitor {
public:
    // Whether the keyboard is in one of this program's windows now.
    using OwnFocus = std::function<bool()>;
    using ConnectionHandler = std::function<void()>;

    static QString defaultSocketPath() { return QStringLiteral("/run/penmark-inputd/socket"); }

    // The retry interval is the longest wait between two tries; the first tries come much sooner.
    HelperEventMonitor(QString socketPath, OwnFocus ownFocus,
                       std::chrono::milliseconds retryInterval = std::chrono::seconds(5));
    ~HelperEventMonitor() override;
    HelperEventMonitor(const HelperEventMonitor&) = delete;
    HelperEventMonitor& operator=(const HelperEventMonitor&) = delete;

    InputObservation addMonitor(InputEventMask mask, Handler handler) override;

    bool isConnected() const { return connected_; }
    // Why no events come, in words for the user with the step that mends it; empty while connected.
    QString failure() const { return failure_; }
    // Called after the connection was made or lost; one handler at a time.
    void setConnectionHandler(ConnectionHandler handler) { connectionHandler_ = std::move(handler); }
    // Keeps the events that arrive from now on instead of handing them out, until releaseEvents hands
    // them out in their order: at a start, while it is not known yet which application they go to. At
    // most a few thousand are kept; the later ones are dropped.
    void holdEvents() { holding_ = true; }
    void releaseEvents();
    static constexpr std::size_t maximumHeldEvents = 8192;

private:
    struct Registration {
        InputEventMask mask;
        Handler handler;
    };

    void connectToHelper();
    void scheduleRetry();
    void watchSocketFolder();
    void readCategories();
    void accepted();
    void lost(const QString& failure);
    void deliverUnlessOwnFocus(const InputEvent& event, bool ownFocus);
    void deliver(const InputEvent& event);

    QString socketPath_;
    OwnFocus ownFocus_;
    QObject context_;
    QLocalSocket socket_;
    QTimer retryTimer_;
    std::chrono::milliseconds retryInterval_;
    // The wait before the next try: short after a loss, doubled at each try up to the interval.
    std::chrono::milliseconds nextRetry_;
    QFileSystemWatcher folderWatcher_;
    bool connected_ = false;
    QString failure_;
    ConnectionHandler connectionHandler_;
    bool holding_ = false;
    std::vector<InputEvent> held_;
    std::map<std::uint64_t, Registration> registrations_;
    std::uint64_t nextId_ = 1;
    // Last, so that it ends first.
    InputObservation::Lifetime lifetime_;
};
