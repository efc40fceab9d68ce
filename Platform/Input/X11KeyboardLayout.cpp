#include "Platform/Input/X11KeyboardLayout.h"

#include "Platform/Input/X11KeyCharacters.h"

#include <spdlog/spdlog.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

X11KeyboardLayout::X11KeyboardLayout(xcb_connection_t* connection) : connection_(connection) {
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (context_ == nullptr) {
        spdlog::warn("keyboard: could not create an xkb context");
        return;
    }
    if (xkb_x11_setup_xkb_extension(connection_, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr,
                                    nullptr) == 0) {
        spdlog::warn("keyboard: the X server has no usable XKB extension");
        return;
    }
    reload();
}

X11KeyboardLayout::~X11KeyboardLayout() {
    release();
    if (context_ != nullptr) {
        xkb_context_unref(context_);
    }
}

void X11KeyboardLayout::release() {
    if (state_ != nullptr) {
        xkb_state_unref(state_);
        state_ = nullptr;
    }
    if (keymap_ != nullptr) {
        xkb_keymap_unref(keymap_);
        keymap_ = nullptr;
    }
}

bool X11KeyboardLayout::reload() {
    if (context_ == nullptr) {
        return false;
    }
    deviceId_ = xkb_x11_get_core_keyboard_device_id(connection_);
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    if (deviceId_ >= 0) {
        keymap =
            xkb_x11_keymap_new_from_device(context_, connection_, deviceId_, XKB_KEYMAP_COMPILE_NO_FLAGS);
    }
    if (keymap != nullptr) {
        state = xkb_x11_state_new_from_device(keymap, connection_, deviceId_);
    }
    if (keymap == nullptr || state == nullptr) {
        if (keymap != nullptr) {
            xkb_keymap_unref(keymap);
        }
        spdlog::warn("keyboard: could not read the X server's keyboard map");
        return false;
    }
    release();
    keymap_ = keymap;
    state_ = state;
    return true;
}

void X11KeyboardLayout::updateGroup(std::int32_t baseGroup, std::int32_t latchedGroup,
                                    std::int32_t lockedGroup) {
    if (state_ != nullptr) {
        // Modifiers play no part: only the group decides which layout a key reads from.
        xkb_state_update_mask(state_, 0, 0, 0, static_cast<xkb_layout_index_t>(baseGroup),
                              static_cast<xkb_layout_index_t>(latchedGroup),
                              static_cast<xkb_layout_index_t>(lockedGroup));
    }
}

QString X11KeyboardLayout::charactersForKeycode(std::uint32_t keycode) const {
    if (!isValid()) {
        return {};
    }
    const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, keycode);
    if (layout == XKB_LAYOUT_INVALID) {
        return {};
    }
    const xkb_keysym_t* syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, 0, &syms);
    if (count != 1) {
        return {};
    }
    return X11KeyCharacters::charactersForKeysym(syms[0]);
}
