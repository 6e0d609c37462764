/*
 * Translates SDL keyboard input into PC key strings along two paths. KeyDownToDos takes key
 * presses and answers for named keys and for Ctrl and Alt combinations; TextToDos takes the text
 * SDL composed and gives one code page 437 character per string. A plain letter yields an empty
 * result on the first path, which leaves it to the second.
 */
#include "platform/sdl/sdl_keys.h"

#include <array>

#include "platform/cp437.h"
#include "platform/pc/keyboard.h"

namespace platform {

namespace {

struct NamedHostKey {
    SDL_Keycode key;
    const char* name;  // as the scripts name it
};

constexpr std::array<NamedHostKey, 24> kHostKeys = {{
    {SDLK_RETURN, "Enter"}, {SDLK_KP_ENTER, "Enter"}, {SDLK_ESCAPE, "Esc"},  {SDLK_BACKSPACE, "Backspace"},
    {SDLK_UP, "Up"},        {SDLK_DOWN, "Down"},      {SDLK_LEFT, "Left"},   {SDLK_RIGHT, "Right"},
    {SDLK_HOME, "Home"},    {SDLK_END, "End"},        {SDLK_PAGEUP, "PgUp"}, {SDLK_PAGEDOWN, "PgDn"},
    {SDLK_INSERT, "Ins"},   {SDLK_DELETE, "Del"},     {SDLK_F1, "F1"},       {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},        {SDLK_F4, "F4"},          {SDLK_F5, "F5"},       {SDLK_F6, "F6"},
    {SDLK_F7, "F7"},        {SDLK_F8, "F8"},          {SDLK_F9, "F9"},       {SDLK_F10, "F10"},
}};

// The keypad's second meaning, with Num Lock off.
constexpr std::array<NamedHostKey, 10> kKeypad = {{
    {SDLK_KP_8, "Up"},
    {SDLK_KP_2, "Down"},
    {SDLK_KP_4, "Left"},
    {SDLK_KP_6, "Right"},
    {SDLK_KP_7, "Home"},
    {SDLK_KP_1, "End"},
    {SDLK_KP_9, "PgUp"},
    {SDLK_KP_3, "PgDn"},
    {SDLK_KP_0, "Ins"},
    {SDLK_KP_PERIOD, "Del"},
}};

std::string FromName(std::string_view name) { return KeyFromName(name).value_or(std::string()); }

template <std::size_t N>
const char* Find(const std::array<NamedHostKey, N>& table, SDL_Keycode key) {
    for (const auto& k : table) {
        if (k.key == key) return k.name;
    }
    return nullptr;
}

}  // namespace

DosKeyDown KeyDownToDos(SDL_Keycode key, Uint16 modifiers) {
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    // AltGr types characters; only a plain Alt makes Alt+ keys.
    const bool alt = (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_MODE) == 0;
    const bool letter = key >= SDLK_a && key <= SDLK_z;
    // Meaningful only when `letter` is true, and used only then: SDLK_c is 2 past SDLK_a, which
    // gives "C".
    const std::string upper(1, static_cast<char>('A' + (key - SDLK_a)));

    if (alt) {
        // Whatever Alt does, the character of the key is not typed too.
        return {letter ? FromName("Alt+" + upper) : std::string(), true};
    }
    // The Ctrl cases come before the table search, which ignores modifiers and would turn Ctrl
    // with Left into a plain Left.
    if (ctrl && letter) return {FromName("Ctrl+" + upper), false};
    if (ctrl && key == SDLK_LEFT) return {FromName("CtrlLeft"), false};
    if (ctrl && key == SDLK_RIGHT) return {FromName("CtrlRight"), false};
    if (key == SDLK_TAB) return {FromName(shift ? "ShiftTab" : "Tab"), false};
    if (const char* name = Find(kHostKeys, key)) return {FromName(name), false};
    // With Num Lock on, the keypad's digits fall through to the empty result. Keypad Enter is in
    // the first table and so works either way.
    if ((modifiers & KMOD_NUM) == 0) {
        if (const char* name = Find(kKeypad, key)) return {FromName(name), false};
    }
    return {};
}

std::vector<std::string> TextToDos(std::string_view utf8) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask keeps the lead byte's payload bits, and each following byte adds six. For C3
        // A9, extra is 1 and the mask 0x1F, so 3 shifted by six, or 0x29, gives U+00E9. A sequence
        // cut off by the end of the text stops there without reading past it.
        char32_t c = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
        std::size_t next = i + 1;
        for (int k = 0; k < extra && next < utf8.size(); ++k, ++next) c = c << 6 | (utf8[next] & 0x3F);
        i = next;
        const int code = UnicodeToCp437(c);
        // A negative code means the character has no place in the code page, and it is dropped.
        if (code >= 0) keys.emplace_back(1, static_cast<char>(code));
    }
    return keys;
}

}  // namespace platform
