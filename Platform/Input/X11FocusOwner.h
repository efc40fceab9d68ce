#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct xcb_connection_t;

// Tells whether a key or click goes to this program: whether the X server's input focus is on one of its
// windows (or a window inside one), or one of its popups holds the keyboard. Asked of the server at the
// moment of the question, never of the toolkit's idea of an active application, which stays "active"
// after a popup, menu or dialog of ours has closed.
//
// A key that closes a window or popup of ours (Escape, Ctrl+W, Return in a menu) may be read here after
// the window has already gone. Such a key press is known by its server time: the program itself was
// handed a key press of that same time.
//
// Where the desktop reports the focus's moves (a window manager keeps the root's _NET_ACTIVE_WINDOW, and
// the toolkit hears its own windows gain and lose the focus), an answer is kept until such a report comes
// or this program's windows change: a key press then costs no round trip to the server. Elsewhere every
// question asks the server.
//
// Main thread only.
class X11FocusOwner {
public:
    using WindowId = std::uint32_t;
    // The X windows of this program, and whether one of its popups holds the keyboard.
    using OwnWindows = std::function<std::vector<WindowId>()>;
    using PopupHoldsKeyboard = std::function<bool()>;

    // By default the native windows and shown popups of the Qt application, and the key presses it is
    // handed.
    explicit X11FocusOwner(OwnWindows ownWindows = {}, PopupHoldsKeyboard popupHoldsKeyboard = {});
    ~X11FocusOwner();
    X11FocusOwner(const X11FocusOwner&) = delete;
    X11FocusOwner& operator=(const X11FocusOwner&) = delete;

    // Asks the server over the caller's connection, unless the answer is known still. A window that goes
    // away meanwhile is no window of ours.
    bool focusIsOnOwnWindow(xcb_connection_t* connection);
    // Whether the focus's moves are reported through focusMayHaveMoved(); off at first.
    void setFocusMovesReported(bool reported);
    // The focus may be elsewhere now: the next question asks the server again.
    void focusMayHaveMoved() { answerKnown_ = false; }
    // Whether this program was handed the key press of that server time (its focus may have moved since).
    bool wasHandedKeyPress(unsigned long serverTime) const;
    // Notes a key press that this program was handed, by its server time.
    void noteOwnKeyPress(unsigned long serverTime);

    static std::vector<WindowId> qtApplicationWindows();
    static bool qtApplicationPopupIsShown();

private:
    class KeyPressWatch;

    static bool isInside(xcb_connection_t* connection, WindowId window, const std::vector<WindowId>& own);

    std::unique_ptr<KeyPressWatch> keyPressWatch_;
    OwnWindows ownWindows_;
    PopupHoldsKeyboard popupHoldsKeyboard_;
    // The server times of the latest key presses this program was handed.
    std::array<unsigned long, 16> ownKeyPresses_{};
    std::size_t nextOwnKeyPress_ = 0;
    // The answer for the last focus window, kept while the program's windows stay the same: the focus
    // rarely moves, and finding a window's top-level takes a round trip per level.
    WindowId lastFocus_ = 0;
    std::vector<WindowId> lastOwn_;
    bool lastAnswer_ = false;
    bool focusMovesReported_ = false;
    // Whether lastAnswer_ holds while lastOwn_ are the program's windows: no move reported since.
    bool answerKnown_ = false;
};
