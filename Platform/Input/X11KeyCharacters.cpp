#include "Platform/Input/X11KeyCharacters.h"

#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

namespace {

// The private-use characters of keys without a character.
enum FunctionKey : char16_t {
    UpArrow = 0xF700,
    DownArrow = 0xF701,
    LeftArrow = 0xF702,
    RightArrow = 0xF703,
    F1 = 0xF704, // F1 ... F35 follow in order up to U+F726
    Insert = 0xF727,
    ForwardDelete = 0xF728,
    Home = 0xF729,
    Begin = 0xF72A,
    End = 0xF72B,
    PageUp = 0xF72C,
    PageDown = 0xF72D,
    PrintScreen = 0xF72E,
    ScrollLock = 0xF72F,
    Pause = 0xF730,
    SysReq = 0xF731,
    Break = 0xF732,
    Menu = 0xF735,
    Print = 0xF738,
    Clear = 0xF739,
    Select = 0xF741,
    Execute = 0xF742,
    Undo = 0xF743,
    Redo = 0xF744,
    Find = 0xF745,
    Help = 0xF746,
    ModeSwitch = 0xF747,
};

constexpr char16_t deleteCharacter = 0x7F;

} // namespace

char16_t X11KeyCharacters::functionKeyCharacter(std::uint32_t keysym) {
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F35) {
        return static_cast<char16_t>(F1 + (keysym - XKB_KEY_F1));
    }
    switch (keysym) {
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up:
        return UpArrow;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down:
        return DownArrow;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left:
        return LeftArrow;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right:
        return RightArrow;
    case XKB_KEY_KP_F1:
    case XKB_KEY_KP_F2:
    case XKB_KEY_KP_F3:
    case XKB_KEY_KP_F4:
        return static_cast<char16_t>(F1 + (keysym - XKB_KEY_KP_F1));
    case XKB_KEY_Insert:
    case XKB_KEY_KP_Insert:
        return Insert;
    case XKB_KEY_Delete:
    case XKB_KEY_KP_Delete:
        return ForwardDelete;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home:
        return Home;
    case XKB_KEY_Begin:
    case XKB_KEY_KP_Begin:
        return Begin;
    case XKB_KEY_End:
    case XKB_KEY_KP_End:
        return End;
    case XKB_KEY_Prior:
    case XKB_KEY_KP_Prior:
        return PageUp;
    case XKB_KEY_Next:
    case XKB_KEY_KP_Next:
        return PageDown;
    case XKB_KEY_Print:
        return PrintScreen;
    case XKB_KEY_Scroll_Lock:
        return ScrollLock;
    case XKB_KEY_Pause:
        return Pause;
    case XKB_KEY_Sys_Req:
        return SysReq;
    case XKB_KEY_Break:
        return Break;
    case XKB_KEY_Menu:
        return Menu;
    case XKB_KEY_Clear:
        return Clear;
    case XKB_KEY_Select:
        return Select;
    case XKB_KEY_Execute:
        return Execute;
    case XKB_KEY_Undo:
        return Undo;
    case XKB_KEY_Redo:
        return Redo;
    case XKB_KEY_Find:
        return Find;
    case XKB_KEY_Help:
        return Help;
    case XKB_KEY_Mode_switch:
        return ModeSwitch;
    default:
        return 0;
    }
}

QString X11KeyCharacters::charactersForKeysym(std::uint32_t keysym) {
    if (const char16_t functionKey = functionKeyCharacter(keysym); functionKey != 0) {
        return QString(QChar(functionKey));
    }
    if (keysym == XKB_KEY_BackSpace) {
        return QString(QChar(deleteCharacter));
    }
    // Dead keys, modifiers and keys without a character answer 0 here.
    const std::uint32_t codePoint = xkb_keysym_to_utf32(keysym);
    if (codePoint == 0) {
        return {};
    }
    const char32_t unit = codePoint;
    return QString::fromUcs4(&unit, 1);
}
