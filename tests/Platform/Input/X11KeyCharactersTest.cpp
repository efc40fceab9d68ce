#include "Platform/Input/X11KeyCharacters.h"

#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

struct KeysymCase {
    const char* name;
    std::uint32_t keysym;
    QString characters;
};

void PrintTo(const KeysymCase& keysymCase, std::ostream* os) {
    *os << keysymCase.name;
}

class KeysymCharacters : public ::testing::TestWithParam<KeysymCase> {};

TEST_P(KeysymCharacters, GiveTheKeysCharacters) {
    EXPECT_EQ(X11KeyCharacters::charactersForKeysym(GetParam().keysym), GetParam().characters);
}

QString one(char16_t unit) {
    return QString(QChar(unit));
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeysymCharacters,
    ::testing::Values(
        KeysymCase{"letter", XKB_KEY_a, "a"}, KeysymCase{"digit", XKB_KEY_7, "7"},
        KeysymCase{"fullStop", XKB_KEY_period, "."}, KeysymCase{"space", XKB_KEY_space, " "},
        KeysymCase{"tab", XKB_KEY_Tab, "\t"}, KeysymCase{"returnKey", XKB_KEY_Return, "\r"},
        KeysymCase{"keypadEnter", XKB_KEY_KP_Enter, "\r"},
        KeysymCase{"backSpace", XKB_KEY_BackSpace, one(0x7F)},
        KeysymCase{"cyrillic", XKB_KEY_Cyrillic_ef, QString::fromUtf8("ф")},
        KeysymCase{"beyondBmp", 0x0101F600, QString::fromUtf8("\xF0\x9F\x98\x80")},
        KeysymCase{"up", XKB_KEY_Up, one(0xF700)}, KeysymCase{"down", XKB_KEY_Down, one(0xF701)},
        KeysymCase{"left", XKB_KEY_Left, one(0xF702)}, KeysymCase{"right", XKB_KEY_Right, one(0xF703)},
        KeysymCase{"keypadLeft", XKB_KEY_KP_Left, one(0xF702)}, KeysymCase{"f1", XKB_KEY_F1, one(0xF704)},
        KeysymCase{"f12", XKB_KEY_F12, one(0xF70F)}, KeysymCase{"f35", XKB_KEY_F35, one(0xF726)},
        KeysymCase{"insert", XKB_KEY_Insert, one(0xF727)},
        KeysymCase{"forwardDelete", XKB_KEY_Delete, one(0xF728)},
        KeysymCase{"home", XKB_KEY_Home, one(0xF729)}, KeysymCase{"end", XKB_KEY_End, one(0xF72B)},
        KeysymCase{"pageUp", XKB_KEY_Prior, one(0xF72C)}, KeysymCase{"pageDown", XKB_KEY_Next, one(0xF72D)},
        KeysymCase{"shift", XKB_KEY_Shift_L, ""}, KeysymCase{"control", XKB_KEY_Control_R, ""},
        KeysymCase{"superKey", XKB_KEY_Super_L, ""}, KeysymCase{"capsLock", XKB_KEY_Caps_Lock, ""},
        KeysymCase{"deadAcute", XKB_KEY_dead_acute, ""},
        KeysymCase{"deadDiaeresis", XKB_KEY_dead_diaeresis, ""},
        KeysymCase{"groupSwitch", XKB_KEY_ISO_Next_Group, ""}, KeysymCase{"mediaKey", 0x1008FF12, ""},
        KeysymCase{"noSymbol", XKB_KEY_NoSymbol, ""}),
    [](const ::testing::TestParamInfo<KeysymCase>& param) { return std::string(param.param.name); });

} // namespace
