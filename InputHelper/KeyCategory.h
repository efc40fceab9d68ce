#pragma once

#include "InputHelper/HelperWireBytes.h"

#include <linux/input.h>
#include <optional>

// What a released key or button is, and all the helper ever tells: whether it typed a word's end,
// counted as other typing, or was a mouse button that ends a word. The byte each category travels as on
// the socket is its value.
// Any thread.
enum class KeyCategory : char {
    Delimiter = HelperWireBytes::wordEnd,
    Character = HelperWireBytes::typing,
    MouseButton = HelperWireBytes::mouseButton,
};

// The category of one kernel input event, by its type, code and value alone, by the rule Penmark counts
// words by on X11: releases of keys that type a character or edit (back space, escape, arrows, function
// and navigation keys) and of the left and right mouse buttons have one. Modifiers, media keys, other
// buttons, presses and repeats have none.
std::optional<KeyCategory> keyCategoryOf(const input_event& event);
