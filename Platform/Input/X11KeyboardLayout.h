#pragma once

#include <QString>
#include <cstdint>

struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

// The X server's keyboard map and active group, read through xkbcommon. Answers the characters a key
// gives at level 0 of the active group. The owner feeds group changes and asks for a reload when the
// server's map changes. Main thread only (the event monitor that owns it reads its connection there).
class X11KeyboardLayout {
public:
    // Reads the core keyboard's map from the connection; isValid() tells whether that worked.
    explicit X11KeyboardLayout(xcb_connection_t* connection);
    ~X11KeyboardLayout();

    X11KeyboardLayout(const X11KeyboardLayout&) = delete;
    X11KeyboardLayout& operator=(const X11KeyboardLayout&) = delete;

    bool isValid() const { return keymap_ != nullptr && state_ != nullptr; }
    // Reads the map and the group again (after a layout change on the server).
    bool reload();
    // Follows a change of the keyboard group as the server reported it.
    void updateGroup(std::int32_t baseGroup, std::int32_t latchedGroup, std::int32_t lockedGroup);

    QString charactersForKeycode(std::uint32_t keycode) const;

private:
    void release();

    xcb_connection_t* connection_;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    std::int32_t deviceId_ = -1;
};
