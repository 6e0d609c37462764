#include "platform/web/web_keys.h"

#include <array>

#include "platform/pc/keyboard.h"
#include "platform/utf8.h"
#include "platform/web/web_host.h"

namespace platform {

namespace {

struct NamedWebKey {
    const char* key;   // KeyboardEvent.key
    const char* name;  // as the scripts name it
};

// With Num Lock off the keypad's keys already arrive as these names.
constexpr std::array<NamedWebKey, 24> kWebKeys = {{
    {"Enter", "Enter"},
    {"Escape", "Esc"},
    {"Backspace", "Backspace"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},
    {"Insert", "Ins"},
    {"Delete", "Del"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {" ", "Space"},
}};

std::string FromName(std::string_view name) { return KeyFromName(name).value_or(std::string()); }

// The letter of a letter key, upper case, or 0: by the character it types
// in the current layout, else by its place on the keyboard.
char LetterOf(std::string_view key, std::string_view code) {
    if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z')))
        return static_cast<char>(key[0] & ~0x20);
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') return code[3];
    return 0;
}

}  // namespace

std::string WebKeyToDos(std::string_view key, std::string_view code, int modifiers) {
    const bool ctrl = (modifiers & kWebCtrl) != 0;
    const bool shift = (modifiers & kWebShift) != 0;
    // AltGr types characters; only a plain Alt makes Alt+ keys.
    const bool altGraph = (modifiers & kWebAltGraph) != 0;
    const bool alt = (modifiers & kWebAlt) != 0 && !altGraph;
    const char letter = LetterOf(key, code);

    if (alt) return letter ? FromName(std::string("Alt+") + letter) : std::string();
    if (ctrl && !altGraph) {
        if (letter) return FromName(std::string("Ctrl+") + letter);
        if (key == "ArrowLeft") return FromName("CtrlLeft");
        if (key == "ArrowRight") return FromName("CtrlRight");
    }
    if (key == "Tab") return FromName(shift ? "ShiftTab" : "Tab");
    for (const auto& k : kWebKeys) {
        if (key == k.key) return FromName(k.name);
    }
    if (ctrl && !altGraph) return {};
    // A character: one code point of code page 437.
    std::string cp437;
    if (Utf8ToCp437(key, cp437) && cp437.size() == 1) return cp437;
    return {};
}

std::string WebKeyEventToDos(std::string_view keyTabCode, int modifiers) {
    const auto tab = keyTabCode.find('\t');
    return WebKeyToDos(keyTabCode.substr(0, tab),
                       tab == std::string_view::npos ? std::string_view() : keyTabCode.substr(tab + 1),
                       modifiers);
}

std::string PadButtonToDos(const Settings& settings, std::string_view button, bool textScreen) {
    const std::string name(button);
    if (textScreen) {
        const auto menu = settings.gamepad_menu.find(name);
        if (menu != settings.gamepad_menu.end()) return FromName(menu->second);
    }
    const auto play = settings.gamepad_play.find(name);
    return play == settings.gamepad_play.end() ? std::string() : FromName(play->second);
}

}  // namespace platform
