#include "ForeignToplevelFocus.h"

#include "Platform/Workspace/Wayland/ReportedFocusWorkspace.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spdlog/spdlog.h>
#include <wayland-client.h>

namespace {
// The newest version whose events are known here.
constexpr std::uint32_t kManagerVersion = 3;
// An application id is a short name; anything longer is no id.
constexpr qsizetype kLongestAppId = 255;
} // namespace

struct ForeignToplevelListeners {
    static ForeignToplevelFocus* focus(void* data) { return static_cast<ForeignToplevelFocus*>(data); }

    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version) {
        if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0) {
            focus(data)->bindManager(registry, name, version);
        }
    }
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}

    static void toplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                         zwlr_foreign_toplevel_handle_v1* handle) {
        focus(data)->addToplevel(handle);
    }
    static void finished(void* data, zwlr_foreign_toplevel_manager_v1*) { focus(data)->managerFinished(); }

    // The title is never read.
    static void title(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
    static void appId(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* appId) {
        if (auto* toplevel = focus(data)->toplevel(handle)) {
            toplevel->pendingAppId = QString::fromUtf8(appId);
            if (toplevel->pendingAppId.size() > kLongestAppId) {
                toplevel->pendingAppId.clear();
            }
            toplevel->hasPendingAppId = true;
        }
    }
    static void outputEnter(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
    static void outputLeave(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
    static void state(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states) {
        auto* toplevel = focus(data)->toplevel(handle);
        if (!toplevel) {
            return;
        }
        const auto* begin = static_cast<const std::uint32_t*>(states->data);
        const auto* end = begin + states->size / sizeof(std::uint32_t);
        toplevel->pendingActivated =
            std::find(begin, end, std::uint32_t(ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED)) != end;
        toplevel->hasPendingState = true;
    }
    static void done(void* data, zwlr_foreign_toplevel_handle_v1* handle) { focus(data)->applyDone(handle); }
    static void closed(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
        focus(data)->removeToplevel(handle);
    }
    static void parent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

    static constexpr wl_registry_listener registryListener{&global, &globalRemove};
    static constexpr zwlr_foreign_toplevel_manager_v1_listener managerListener{&toplevel, &finished};
    static constexpr zwlr_foreign_toplevel_handle_v1_listener handleListener{
        &title, &appId, &outputEnter, &outputLeave, &state, &done, &closed, &parent};
};

ForeignToplevelFocus::ForeignToplevelFocus(std::shared_ptr<ReportedFocusWorkspace> workspace, QObject* parent)
    : QObject(parent), workspace_(std::move(workspace)) {}

ForeignToplevelFocus::~ForeignToplevelFocus() {
    disconnectFromCompositor();
}

bool ForeignToplevelFocus::start(const QString& displayName) {
    if (display_) {
        return isActive();
    }
    const QByteArray name = displayName.toLocal8Bit();
    display_ = wl_display_connect(name.isEmpty() ? nullptr : name.constData());
    if (!display_) {
        spdlog::info("no Wayland compositor to ask for the focused application: {}", std::strerror(errno));
        return false;
    }
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &ForeignToplevelListeners::registryListener, this);
    // One round trip lists the globals (and binds the manager); the second brings the toplevels it announces.
    if (wl_display_roundtrip(display_) < 0 || (manager_ && wl_display_roundtrip(display_) < 0)) {
        spdlog::warn("the Wayland compositor closed the connection while listing its windows");
        disconnectFromCompositor();
        return false;
    }
    if (!manager_) {
        spdlog::info("the Wayland compositor offers no foreign-toplevel manager");
        disconnectFromCompositor();
        return false;
    }
    // Events read along with the last answer wait in the queue, where the notifier would not see them, and
    // the requests made while dispatching wait in the buffer.
    wl_display_dispatch_pending(display_);
    wl_display_flush(display_);
    notifier_ = new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ForeignToplevelFocus::readEvents);
    reportFocus();
    return true;
}

void ForeignToplevelFocus::bindManager(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
    if (manager_) {
        return;
    }
    manager_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
        registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, kManagerVersion)));
    zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &ForeignToplevelListeners::managerListener, this);
}

void ForeignToplevelFocus::addToplevel(zwlr_foreign_toplevel_handle_v1* handle) {
    toplevels_.emplace(handle, Toplevel{});
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &ForeignToplevelListeners::handleListener, this);
}

ForeignToplevelFocus::Toplevel* ForeignToplevelFocus::toplevel(zwlr_foreign_toplevel_handle_v1* handle) {
    const auto found = toplevels_.find(handle);
    return found == toplevels_.end() ? nullptr : &found->second;
}

void ForeignToplevelFocus::applyDone(zwlr_foreign_toplevel_handle_v1* handle) {
    auto* entry = toplevel(handle);
    if (!entry) {
        return;
    }
    if (entry->hasPendingAppId) {
        focusChanged_ = focusChanged_ || entry->appId != entry->pendingAppId;
        entry->appId = entry->pendingAppId;
        entry->hasPendingAppId = false;
    }
    if (entry->hasPendingState) {
        if (entry->pendingActivated && !entry->activated) {
            entry->activatedAt = ++activations_;
        }
        focusChanged_ = focusChanged_ || entry->activated != entry->pendingActivated;
        entry->activated = entry->pendingActivated;
        entry->hasPendingState = false;
    }
}

void ForeignToplevelFocus::removeToplevel(zwlr_foreign_toplevel_handle_v1* handle) {
    const auto found = toplevels_.find(handle);
    if (found == toplevels_.end()) {
        return;
    }
    focusChanged_ = focusChanged_ || found->second.activated;
    toplevels_.erase(found);
    zwlr_foreign_toplevel_handle_v1_destroy(handle);
}

void ForeignToplevelFocus::managerFinished() {
    // The compositor sends nothing more on the manager; the handles it announced stay valid.
    zwlr_foreign_toplevel_manager_v1_destroy(manager_);
    manager_ = nullptr;
}

void ForeignToplevelFocus::readEvents() {
    if (!display_) {
        return;
    }
    // Events another call already queued go first; then what the socket holds is read and dispatched.
    while (wl_display_prepare_read(display_) != 0) {
        wl_display_dispatch_pending(display_);
    }
    wl_display_flush(display_);
    if (wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0) {
        spdlog::warn("the Wayland compositor closed the connection: {}",
                     std::strerror(wl_display_get_error(display_)));
        disconnectFromCompositor();
        if (reported_ && !reportedAppId_.isEmpty()) {
            workspace_->reportActiveApplication(QString());
        }
        return;
    }
    // Closed toplevels are destroyed by a request.
    wl_display_flush(display_);
    // A switch deactivates one toplevel and activates another in the same batch: the focus is reported
    // once the batch is read, so no empty focus shows in between.
    reportFocus();
}

void ForeignToplevelFocus::reportFocus() {
    if (reported_ && !focusChanged_) {
        return;
    }
    focusChanged_ = false;
    const Toplevel* front = nullptr;
    for (const auto& [handle, entry] : toplevels_) {
        if (entry.activated && (!front || entry.activatedAt > front->activatedAt)) {
            front = &entry;
        }
    }
    const QString appId = front ? front->appId : QString();
    if (reported_ && appId == reportedAppId_) {
        return;
    }
    reported_ = true;
    reportedAppId_ = appId;
    workspace_->reportActiveApplication(appId);
}

void ForeignToplevelFocus::disconnectFromCompositor() {
    delete notifier_;
    notifier_ = nullptr;
    for (const auto& [handle, entry] : toplevels_) {
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
    }
    toplevels_.clear();
    if (manager_) {
        zwlr_foreign_toplevel_manager_v1_destroy(manager_);
        manager_ = nullptr;
    }
    if (registry_) {
        wl_registry_destroy(registry_);
        registry_ = nullptr;
    }
    if (display_) {
        wl_display_disconnect(display_);
        display_ = nullptr;
    }
}
