#pragma once

#include "Platform/Workspace/Workspace.h"
#include "Platform/Workspace/X11/DesktopApplicationIndex.h"
#include "Platform/X11/XcbConnection.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>

// The workspace of an X11 desktop with an EWMH window manager.
//
// The frontmost application is that of the window in _NET_ACTIVE_WINDOW, followed through property-change
// events on the root window: asking for it reads only what the connection already received, with no round
// trip to the server. Running applications are those of the normal windows in _NET_CLIENT_LIST that do not
// skip the task bar, this program's own windows excluded. An application is identified by its
// _GTK_APPLICATION_ID or _KDE_NET_WM_DESKTOP_FILE, else by the desktop entry that matches its WM_CLASS,
// else by its WM_CLASS class; its name and icon come from the desktop entry, else from the window
// (_NET_WM_ICON). Window titles are never read: they may hold what the user types. Main thread only
// (its connection is read from the Qt event loop). Not a QObject itself, so that it may be shared like
// any workspace; the Qt objects it uses are its members.
class X11Workspace final : public Workspace {
public:
    // An empty display name means the DISPLAY of the environment; no index means one over the standard
    // data folders. While the server cannot be reached, connecting is tried again at the interval.
    explicit X11Workspace(QString displayName = {},
                          std::unique_ptr<DesktopApplicationIndex> applications = {},
                          std::chrono::milliseconds retryInterval = std::chrono::seconds(2));
    ~X11Workspace() override;
    X11Workspace(const X11Workspace&) = delete;
    X11Workspace& operator=(const X11Workspace&) = delete;

    bool isConnected() const;

    std::optional<RunningApplication> frontmostApplication() const override;
    QList<RunningApplication> runningApplications() const override;
    IconImage iconForFile(const QString& path) const override;

private:
    struct Atoms;
    using Window = std::uint32_t;

    bool connectToServer();
    void readEvents() const;
    void updateActiveWindow() const;
    void forgetClosedWindows() const;
    std::optional<RunningApplication> applicationOfWindow(Window window) const;
    RunningApplication describeWindow(Window window, std::uint32_t processIdentifier) const;
    bool isRegularWindow(Window window) const;

    QString displayName_;
    std::unique_ptr<DesktopApplicationIndex> applications_;
    // The context of the timer's and the socket's connections, and the parent of the socket notifier.
    QObject context_;
    mutable XcbConnection connection_; // closed from readEvents() when the server goes away
    Window root_ = 0;
    std::unique_ptr<Atoms> atoms_;
    mutable QTimer retryTimer_;
    // What the connection has told so far; filled lazily, so kept mutable behind the const interface.
    mutable Window activeWindow_ = 0;
    mutable std::optional<RunningApplication> frontmost_;
    mutable QHash<Window, RunningApplication> applicationsByWindow_;
};
