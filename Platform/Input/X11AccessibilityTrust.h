#pragma once

#include "Platform/Input/AccessibilityTrust.h"
#include "Platform/X11/XcbConnection.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <map>

// Trust on an X11 desktop: input can be observed while the X server with XInput 2.0 or later is reachable.
//
// Keeps an idle connection to the server to notice at once when it goes away (a revoke); while the
// server is away, tries again at an interval and reports its return (a grant). In a Wayland session
// without a reachable X server the answer is untrusted, with a reason that says so. Main thread only.
// Not a QObject itself, so that it may be shared like any trust; the Qt objects it uses are its members.
class X11AccessibilityTrust final : public AccessibilityTrust {
    Q_DECLARE_TR_FUNCTIONS(X11AccessibilityTrust)

public:
    struct Options {
        QString displayName;         // empty: no X display is set
        bool waylandSession = false; // the session runs a Wayland compositor
        std::chrono::milliseconds retryInterval{2000};

        static Options fromEnvironment();
    };

    explicit X11AccessibilityTrust(Options options);
    ~X11AccessibilityTrust() override;
    X11AccessibilityTrust(const X11AccessibilityTrust&) = delete;
    X11AccessibilityTrust& operator=(const X11AccessibilityTrust&) = delete;

    bool isProcessTrusted(bool prompt) override;
    QString untrustedReason() const override;
    InputObservation addChangeObserver(ChangeHandler handler) override;

private:
    bool connectToServer();
    void watchConnection();
    void retry();
    void notifyChange();
    // Called only by the observations addChangeObserver hands out.
    void removeObserver(std::uint64_t id);

    Options options_;
    // The context of the timer's and the socket's connections, and the parent of the socket notifier.
    QObject context_;
    XcbConnection connection_;
    QTimer retryTimer_;
    QString reason_;
    std::map<std::uint64_t, ChangeHandler> observers_;
    std::uint64_t nextId_ = 1;
    // Last, so that it ends first: an observation that ends while the rest is torn down does nothing.
    InputObservation::Lifetime lifetime_;
};
