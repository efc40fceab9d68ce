#include "Platform/Input/X11FocusOwner.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Deeper than any real window tree: a broken tree ends the walk.
constexpr int maximumDepth = 64;

bool isQtApplication() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

} // namespace

// Hands the key presses the Qt application receives, by their server time, to the focus owner.
class X11FocusOwner::KeyPressWatch final : public QObject {
public:
    explicit KeyPressWatch(X11FocusOwner& owner) : owner_(owner) {
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::instance()->installEventFilter(this);
        }
        // One of our windows gaining or losing the focus is a move the window manager may not report.
        if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            connect(application, &QGuiApplication::focusWindowChanged, this,
                    [this] { owner_.focusMayHaveMoved(); });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A shortcut (Ctrl+W) is offered before the key press, which it may take: both are noted.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            owner_.noteOwnKeyPress(static_cast<const QKeyEvent*>(event)->timestamp());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    X11FocusOwner& owner_;
};

X11FocusOwner::X11FocusOwner(OwnWindows ownWindows, PopupHoldsKeyboard popupHoldsKeyboard)
    : keyPressWatch_(ownWindows ? nullptr : std::make_unique<KeyPressWatch>(*this)),
      ownWindows_(ownWindows ? std::move(ownWindows) : OwnWindows(&qtApplicationWindows)),
      popupHoldsKeyboard_(popupHoldsKeyboard ? std::move(popupHoldsKeyboard)
                                             : PopupHoldsKeyboard(&qtApplicationPopupIsShown)) {}

X11FocusOwner::~X11FocusOwner() = default;

std::vector<X11FocusOwner::WindowId> X11FocusOwner::qtApplicationWindows() {
    std::vector<WindowId> windows;
    if (!isQtApplication()) {
        return windows;
    }
    const auto all = QGuiApplication::allWindows();
    for (const QWindow* window : all) {
        // A window without a native handle has none on the server (and asking for its id would make one).
        if (window->handle() != nullptr) {
            windows.push_back(static_cast<WindowId>(window->winId()));
        }
    }
    return windows;
}

bool X11FocusOwner::qtApplicationPopupIsShown() {
    if (!isQtApplication()) {
        return false;
    }
    const auto all = QGuiApplication::allWindows();
    // A shown popup (a menu, the digest) grabs the keyboard: keys go to it wherever the focus is.
    return std::any_of(all.begin(), all.end(), [](const QWindow* window) {
        return window->isVisible() && window->type() == Qt::Popup;
    });
}

void X11FocusOwner::noteOwnKeyPress(unsigned long serverTime) {
    if (std::find(ownKeyPresses_.begin(), ownKeyPresses_.end(), serverTime) != ownKeyPresses_.end()) {
        return;
    }
    ownKeyPresses_[nextOwnKeyPress_] = serverTime;
    nextOwnKeyPress_ = (nextOwnKeyPress_ + 1) % ownKeyPresses_.size();
}

bool X11FocusOwner::wasHandedKeyPress(unsigned long serverTime) const {
    return serverTime != 0 &&
           std::find(ownKeyPresses_.begin(), ownKeyPresses_.end(), serverTime) != ownKeyPresses_.end();
}

void X11FocusOwner::setFocusMovesReported(bool reported) {
    focusMovesReported_ = reported;
    answerKnown_ = false;
}

bool X11FocusOwner::focusIsOnOwnWindow(xcb_connection_t* connection) {
    if (popupHoldsKeyboard_()) {
        return true;
    }
    if (connection == nullptr) {
        return false;
    }
    std::vector<WindowId> own = ownWindows_();
    // Without a window of ours on the server, the focus is on none of them.
    if (own.empty()) {
        return false;
    }
    std::sort(own.begin(), own.end());
    if (focusMovesReported_ && answerKnown_ && own == lastOwn_) {
        return lastAnswer_;
    }
    const ReplyPointer<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!reply) {
        return false;
    }
    const WindowId focus = reply->focus;
    if (focus != lastFocus_ || own != lastOwn_) {
        lastAnswer_ =
            focus != XCB_NONE && focus != XCB_INPUT_FOCUS_POINTER_ROOT && isInside(connection, focus, own);
        lastFocus_ = focus;
        lastOwn_ = std::move(own);
    }
    answerKnown_ = true;
    return lastAnswer_;
}

bool X11FocusOwner::isInside(xcb_connection_t* connection, WindowId window,
                             const std::vector<WindowId>& own) {
    for (int depth = 0; depth < maximumDepth && window != XCB_NONE; ++depth) {
        if (std::binary_search(own.begin(), own.end(), window)) {
            return true;
        }
        // An error (the window is gone) comes back as no reply, never through a global handler.
        xcb_generic_error_t* error = nullptr;
        const ReplyPointer<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), &error));
        std::free(error);
        if (!tree || tree->parent == tree->root) {
            return false;
        }
        window = tree->parent;
    }
    return false;
}
