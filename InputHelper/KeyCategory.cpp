#include "KeyCategory.h"

namespace {

bool isDelimiterKey(unsigned code) {
    return code == KEY_SPACE || code == KEY_TAB || code == KEY_ENTER || code == KEY_KPENTER;
}

// Keys that type a character on every layout: the main block's letters, digits and punctuation, and the
// keypad's digits and operators.
bool isCharacterKey(unsigned code) {
    return (code >= KEY_1 && code <= KEY_EQUAL)            // 1 .. =
           || (code >= KEY_Q && code <= KEY_RIGHTBRACE)    // q .. ]
           || (code >= KEY_A && code <= KEY_GRAVE)         // a .. `
           || (code >= KEY_BACKSLASH && code <= KEY_SLASH) // \ .. /
           || code == KEY_102ND || code == KEY_RO || code == KEY_YEN || code == KEY_KPASTERISK ||
           (code >= KEY_KP7 && code <= KEY_KPDOT) // the keypad's digits, - + .
           || code == KEY_KPSLASH || code == KEY_KPEQUAL || code == KEY_KPPLUSMINUS || code == KEY_KPCOMMA;
}

bool isMouseButton(unsigned code) {
    return code >= BTN_MOUSE && code <= BTN_TASK;
}

} // namespace

std::optional<KeyCategory> keyCategoryOf(const input_event& event) {
    constexpr int released = 0;
    if (event.type != EV_KEY || event.value != released) {
        return std::nullopt;
    }
    if (isDelimiterKey(event.code)) {
        return KeyCategory::Delimiter;
    }
    if (isCharacterKey(event.code)) {
        return KeyCategory::Character;
    }
    if (isMouseButton(event.code)) {
        return KeyCategory::MouseButton;
    }
    return std::nullopt;
}
