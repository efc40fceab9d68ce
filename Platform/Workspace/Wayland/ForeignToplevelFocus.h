#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

class QSocketNotifier;
class ReportedFocusWorkspace;
struct wl_display;
struct wl_registry;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;

// The focused application of a wlroots compositor (sway, Wayfire, labwc, river, Hyprland): a Wayland
// connection of its own that binds the compositor's foreign-toplevel manager, follows each toplevel's
// application id and state, and reports the id of the activated one to the workspace ("" when none is).
// Titles are announced too and dropped unread.
// Main thread only.
class ForeignToplevelFocus final : public QObject {
    Q_OBJECT
public:
    ForeignToplevelFocus(std::shared_ptr<ReportedFocusWorkspace> workspace, QObject* parent = nullptr);
    ~ForeignToplevelFocus() override;
    ForeignToplevelFocus(const ForeignToplevelFocus&) = delete;
    ForeignToplevelFocus& operator=(const ForeignToplevelFocus&) = delete;

    // Connects to the compositor (empty: the session's, from WAYLAND_DISPLAY; else a socket name or an
    // absolute path) and binds the manager. False, logged, when there is no compositor or it offers no
    // foreign-toplevel manager; the object then does nothing.
    bool start(const QString& displayName = {});
    bool isActive() const { return manager_ != nullptr; }

private:
    // The protocol's listeners: plain functions that reach the object through these members.
    friend struct ForeignToplevelListeners;

    struct Toplevel {
        QString appId;
        bool activated = false;
        // Changes announced since the last done, applied together on done.
        QString pendingAppId;
        bool pendingActivated = false;
        bool hasPendingAppId = false;
        bool hasPendingState = false;
        // Orders activations, so that the most recently activated toplevel wins when several are.
        std::uint64_t activatedAt = 0;
    };

    void addToplevel(zwlr_foreign_toplevel_handle_v1* handle);
    Toplevel* toplevel(zwlr_foreign_toplevel_handle_v1* handle);
    void applyDone(zwlr_foreign_toplevel_handle_v1* handle);
    void removeToplevel(zwlr_foreign_toplevel_handle_v1* handle);
    void managerFinished();
    void bindManager(wl_registry* registry, std::uint32_t name, std::uint32_t version);
    void readEvents();
    // Reports the activated toplevel's id when it changed since the last report.
    void reportFocus();
    void disconnectFromCompositor();

    std::shared_ptr<ReportedFocusWorkspace> workspace_;
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    std::map<zwlr_foreign_toplevel_handle_v1*, Toplevel> toplevels_;
    std::uint64_t activations_ = 0;
    bool focusChanged_ = false;
    bool reported_ = false;
    QString reportedAppId_;
};
