// Host keys into the key strings of SysInkey.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_keys.h"

namespace platform {
namespace {

// Checks the two ways a host key becomes a DOS key string: KeyDownToDos for key presses and
// TextToDos for typed text. An extended key is two characters, a zero and then the scan code,
// which Ext builds by length because a literal would end at the zero. A press that returns an
// empty key is left to text input or has no DOS key, and swallow_text tells whether the text that
// follows must be dropped.
std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

TEST(KeyMapping, KeyPressesGiveDosKeys) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        std::string expected;
    };
    // Ctrl with a letter gives its place in the alphabet, so X, the 24th, is 0x18, and Shift
    // changes nothing. Keypad 8 is the up arrow only while Num Lock is off.
    const Case cases[] = {
        {SDLK_RETURN, KMOD_NONE, "\r"},
        {SDLK_KP_ENTER, KMOD_NONE, "\r"},
        {SDLK_ESCAPE, KMOD_NONE, "\x1b"},
        {SDLK_BACKSPACE, KMOD_NONE, "\b"},
        {SDLK_TAB, KMOD_NONE, "\t"},
        {SDLK_TAB, KMOD_LSHIFT, Ext(15)},
        {SDLK_UP, KMOD_NONE, Ext(72)},
        {SDLK_DOWN, KMOD_NONE, Ext(80)},
        {SDLK_LEFT, KMOD_NONE, Ext(75)},
        {SDLK_RIGHT, KMOD_NONE, Ext(77)},
        {SDLK_HOME, KMOD_NONE, Ext(71)},
        {SDLK_END, KMOD_NONE, Ext(79)},
        {SDLK_PAGEUP, KMOD_NONE, Ext(73)},
        {SDLK_PAGEDOWN, KMOD_NONE, Ext(81)},
        {SDLK_INSERT, KMOD_NONE, Ext(82)},
        {SDLK_DELETE, KMOD_NONE, Ext(83)},
        {SDLK_F1, KMOD_NONE, Ext(59)},
        {SDLK_F10, KMOD_NONE, Ext(68)},
        {SDLK_LEFT, KMOD_LCTRL, Ext(115)},
        {SDLK_RIGHT, KMOD_RCTRL, Ext(116)},
        {SDLK_a, KMOD_LCTRL, "\x01"},
        {SDLK_x, KMOD_RCTRL, "\x18"},
        {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, "\x1a"},
        {SDLK_a, KMOD_LALT, Ext(30)},
        {SDLK_q, KMOD_LALT, Ext(16)},
        {SDLK_m, KMOD_RALT, Ext(50)},
        {SDLK_KP_8, KMOD_NONE, Ext(72)},
        {SDLK_KP_PERIOD, KMOD_NONE, Ext(83)},
        // Typed through text input instead, or no DOS key at all.
        {SDLK_a, KMOD_NONE, ""},
        {SDLK_SPACE, KMOD_NONE, ""},
        {SDLK_KP_8, KMOD_NUM, ""},
        {SDLK_F11, KMOD_NONE, ""},
        {SDLK_1, KMOD_LALT, ""},
        {SDLK_a, KMOD_RALT | KMOD_MODE, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyDownToDos(c.key, c.mod).key, c.expected)
            << SDL_GetKeyName(c.key) << " with modifiers " << std::hex << c.mod;
    }
}

// Alt combinations would otherwise type their letter as well.
TEST(KeyMapping, AltSwallowsTheTypedCharacter) {
    EXPECT_TRUE(KeyDownToDos(SDLK_f, KMOD_LALT).swallow_text);
    // Alt+1 gives no key in the table above, yet its text is still swallowed: the flag does not
    // depend on a key being found.
    EXPECT_TRUE(KeyDownToDos(SDLK_1, KMOD_LALT).swallow_text);
    EXPECT_FALSE(KeyDownToDos(SDLK_f, KMOD_NONE).swallow_text);
    EXPECT_FALSE(KeyDownToDos(SDLK_a, KMOD_RALT | KMOD_MODE).swallow_text) << "AltGr types";
}

TEST(KeyMapping, TypedTextBecomesCodePage437) {
    struct Case {
        const char* utf8;
        std::vector<std::string> keys;
    };
    // One string per character, not per byte: é is two bytes in UTF-8 but the single code 0x82
    // here. A dropped character leaves no empty entry behind.
    const Case cases[] = {
        {"a", {"a"}},
        {" ", {" "}},
        {"Zé", {"Z", "\x82"}},
        {"ü£", {"\x81", "\x9c"}},
        {"€", {}},  // no code in 437: dropped
        {"日x", {"x"}},
        {"½°", {"\xab", "\xf8"}},
        {"\xe2\x98\xba", {}},  // a screen symbol is not turned into Ctrl+A
    };
    for (const Case& c : cases) EXPECT_EQ(TextToDos(c.utf8), c.keys) << c.utf8;
}

}  // namespace
}  // namespace platform
