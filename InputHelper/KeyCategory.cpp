#include "KeyCategory.h"

// The rule is the one Penmark applies on X11 to a key's character without modifiers: whitespace and
// newlines end a word, any other character counts as typing, and so do the keys that type nothing but edit
// (back space, escape, arrows, function and navigation keys); modifiers, dead keys and media keys are no
// typing at all. Only the left and the right mouse button end a word.
namespace {

bool isDelimiterKey(unsigned code) {
    return code == KEY_SPACE || code == KEY_TAB || code == KEY_ENTER || code == KEY_KPENTER ||
           code == KEY_LINEFEED;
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
           || code == KEY_KPSLASH || code == KEY_KPEQUAL || code == KEY_KPPLUSMINUS || code == KEY_KPCOMMA ||
           code == KEY_KPLEFTPAREN || code == KEY_KPRIGHTPAREN;
}

// Keys that type no character and still count as typing: editing, moving, function keys.
bool isEditingKey(unsigned code) {
    const bool navigation = code >= KEY_HOME && code <= KEY_DELETE; // Home, arrows, Page, End, Insert, Delete
    return navigation || code == KEY_ESC || code == KEY_BACKSPACE || (code >= KEY_F1 && code <= KEY_F10) ||
           code == KEY_F11 || code == KEY_F12 || code == KEY_SCROLLLOCK || code == KEY_SYSRQ ||
           code == KEY_PRINT || code == KEY_PAUSE || code == KEY_COMPOSE || code == KEY_AGAIN ||
           code == KEY_UNDO || code == KEY_REDO || code == KEY_FIND || code == KEY_HELP;
}

bool isWordEndingButton(unsigned code) {
    return code == BTN_LEFT || code == BTN_RIGHT;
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
    if (isCharacterKey(event.code) || isEditingKey(event.code)) {
        return KeyCategory::Character;
    }
    if (isWordEndingButton(event.code)) {
        return KeyCategory::MouseButton;
    }
    return std::nullopt;
}
