// The window's own keys and the player's key bindings.
#include "platform/sdl/sdl_window_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pc/keyboard.h"
#include "platform/sdl/sdl_keys.h"

namespace platform {
namespace {

TEST(WindowKeys, TheWindowKeepsItsCombinations) {
    const struct {
        SDL_Keycode key;
        Uint16 mod;
        WindowKey expected;
    } cases[] = {
        {SDLK_RETURN, KMOD_LALT, WindowKey::kFullscreen},
        {SDLK_KP_ENTER, KMOD_RALT, WindowKey::kFullscreen},
        {SDLK_PRINTSCREEN, KMOD_NONE, WindowKey::kScreenshot},
        {SDLK_EQUALS, KMOD_LCTRL, WindowKey::kVolumeUp},
        {SDLK_PLUS, KMOD_RCTRL | KMOD_SHIFT, WindowKey::kVolumeUp},
        {SDLK_KP_PLUS, KMOD_LCTRL, WindowKey::kVolumeUp},
        {SDLK_MINUS, KMOD_LCTRL, WindowKey::kVolumeDown},
        {SDLK_KP_MINUS, KMOD_RCTRL, WindowKey::kVolumeDown},
        {SDLK_0, KMOD_LCTRL, WindowKey::kMute},
        {SDLK_KP_0, KMOD_LCTRL | KMOD_NUM, WindowKey::kMute},
        {kSettingsKey, KMOD_NONE, WindowKey::kSettings},
        // Without Ctrl these are typed; AltGr+Enter is no Alt+Enter.
        {SDLK_EQUALS, KMOD_NONE, WindowKey::kNone},
        {SDLK_MINUS, KMOD_SHIFT, WindowKey::kNone},
        {SDLK_0, KMOD_NONE, WindowKey::kNone},
        {SDLK_0, KMOD_LCTRL | KMOD_LALT, WindowKey::kNone},
        {SDLK_RETURN, KMOD_RALT | KMOD_MODE, WindowKey::kNone},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowKeyOf(c.key, c.mod), c.expected) << SDL_GetKeyName(c.key);
}

// Every key the game and the dialogs read reaches them: none is the window's.
TEST(WindowKeys, TheGamesKeysAreNeverTaken) {
    // Several of these differ from a window key only by the modifier: keypad plus is volume only
    // with Ctrl, and Enter is fullscreen only with Alt.
    std::vector<std::pair<SDL_Keycode, Uint16>> keys = {
        {SDLK_RETURN, KMOD_NONE},  {SDLK_KP_ENTER, KMOD_NONE},  {SDLK_SPACE, KMOD_NONE},
        {SDLK_ESCAPE, KMOD_NONE},  {SDLK_TAB, KMOD_SHIFT},      {SDLK_LEFT, KMOD_LCTRL},
        {SDLK_RIGHT, KMOD_RCTRL},  {SDLK_BACKSPACE, KMOD_NONE}, {SDLK_KP_0, KMOD_NONE},
        {SDLK_KP_PLUS, KMOD_NONE}, {SDLK_KP_MINUS, KMOD_NONE},  {SDLK_0, KMOD_SHIFT},
    };
    for (SDL_Keycode k : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_HOME, SDLK_END, SDLK_PAGEUP,
                          SDLK_PAGEDOWN, SDLK_INSERT, SDLK_DELETE})
        keys.emplace_back(k, KMOD_NONE);
    // F1 to F10 have consecutive key codes. F11 and F12 are not among the keys promised to the
    // game.
    for (int f = 0; f < 10; ++f) keys.emplace_back(SDLK_F1 + f, KMOD_NONE);
    for (SDL_Keycode letter = SDLK_a; letter <= SDLK_z; ++letter) {
        keys.emplace_back(letter, KMOD_NONE);
        keys.emplace_back(letter, KMOD_LCTRL);
        keys.emplace_back(letter, KMOD_LALT);
    }
    // Digits are added without modifiers only, because Ctrl+0 belongs to the window.
    for (SDL_Keycode digit = SDLK_0; digit <= SDLK_9; ++digit) keys.emplace_back(digit, KMOD_NONE);
    for (const auto& [key, mod] : keys)
        EXPECT_EQ(WindowKeyOf(key, mod), WindowKey::kNone) << SDL_GetKeyName(key) << " mod " << mod;
}

TEST(KeyBindings, BoundHostKeysGiveTheirPcKeysWithoutCtrlOrAlt) {
    // The capture must begin before the bindings are built, since the constructor itself reports
    // the unknown key name. The other entries must still work after that report.
    testing::internal::CaptureStderr();
    const KeyBindings bindings({{"W", "Up"}, {"Keypad 5", "Ins"}, {"Q", ""}, {"No Such Key", "Esc"}});
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("No Such Key"), std::string::npos);

    EXPECT_EQ(bindings.Find(SDLK_w, KMOD_NONE), KeyFromName("Up"));
    EXPECT_EQ(bindings.Find(SDLK_w, KMOD_LSHIFT), KeyFromName("Up"));
    EXPECT_EQ(bindings.Find(SDLK_KP_5, KMOD_NUM), KeyFromName("Ins"));
    // An empty string and nullopt differ: the first means the key is bound to nothing and gives no
    // key, the second that the bindings have no say and the usual mapping applies.
    EXPECT_EQ(bindings.Find(SDLK_q, KMOD_NONE), std::string());  // unbound: gives nothing
    // Ctrl+W and Alt+W stay what they were; unbound keys are not touched.
    EXPECT_EQ(bindings.Find(SDLK_w, KMOD_LCTRL), std::nullopt);
    EXPECT_EQ(bindings.Find(SDLK_w, KMOD_LALT), std::nullopt);
    EXPECT_EQ(bindings.Find(SDLK_e, KMOD_NONE), std::nullopt);
    // W is the 23rd letter, so Ctrl+W is 0x17, untouched by the binding of W to Up.
    EXPECT_EQ(KeyDownToDos(SDLK_w, KMOD_LCTRL).key, "\x17");
}

// Every key the game and its dialogs read, by the scripts' names: the play
// keys, the questions' answers and the toolkit's keys.
constexpr const char* kGameKeys[] = {
    "Space",     "Enter",  "Esc", "Tab",  "ShiftTab", "Backspace", "Up",     "Down",   "Left",
    "Right",     "Home",   "End", "PgUp", "PgDn",     "Ins",       "Del",    "F1",     "CtrlLeft",
    "CtrlRight", "l",      "L",   "f",    "F",        "x",         "X",      "Ctrl+X", "p",
    "P",         "Ctrl+P", "b",   "B",    "s",        "S",         "Ctrl+S", "Ctrl+R", "Ctrl+Y",
    "y",         "Y",      "n",   "N",    "o",        "O",         "c",      "C",
};

// A key the window keeps never reaches the game, so it must be none the
// game reads: neither as the key it would have given nor as the text typed.
TEST(WindowKeys, TheWindowKeepsNoKeyTheGameReads) {
    EXPECT_EQ(WindowKeyOf(kSettingsKey, KMOD_NONE), WindowKey::kSettings);
    const Uint16 modifiers[] = {
        KMOD_NONE, KMOD_LSHIFT, KMOD_LCTRL, KMOD_LALT, KMOD_LCTRL | KMOD_LSHIFT, KMOD_LALT | KMOD_LSHIFT,
        KMOD_CAPS, KMOD_NUM};
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
        if (key == SDLK_UNKNOWN) continue;
        for (const Uint16 mod : modifiers) {
            if (WindowKeyOf(key, mod) == WindowKey::kNone) continue;
            const std::string given = KeyDownToDos(key, mod).key;
            // Printable keys without Ctrl or Alt come as typed text.
            const bool typed = (mod & (KMOD_CTRL | KMOD_ALT)) == 0 && key >= SDLK_SPACE && key < 127;
            const std::string text = typed ? std::string(1, static_cast<char>(key)) : std::string();
            for (const char* name : kGameKeys) {
                const std::string gameKey = KeyFromName(name).value_or("?");
                EXPECT_NE(given, gameKey)
                    << SDL_GetKeyName(key) << " with " << mod << " is the game's " << name;
                EXPECT_NE(text, gameKey)
                    << SDL_GetKeyName(key) << " with " << mod << " types the game's " << name;
            }
        }
    }
}

}  // namespace
}  // namespace platform
