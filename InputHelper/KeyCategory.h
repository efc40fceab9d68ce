#pragma once

#include "Platform/Input/HelperWireBytes.h"

#include <linux/input.h>
#include <optional>

// What a released key or button is, and all the helper ever tells: whether it typed a word's end, typed
// another character, or was a mouse button. The byte each category travels as on the socket is its value.
// Any thread.
enum class KeyCategory : char {
    Delimiter = HelperWireBytes::wordEnd,
    Character = HelperWireBytes::typing,
    MouseButton = HelperWireBytes::mouseButton,
};

// The category of one kernel input event, by its type, code and value alone: only releases of keys that
// type something and of mouse buttons have one. Modifiers, function, navigation and media keys, presses
// and repeats have none.
std::optional<KeyCategory> keyCategoryOf(const input_event& event);
