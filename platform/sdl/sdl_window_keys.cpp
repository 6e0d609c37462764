/*
 * Reads a key press from SDL's key code and modifiers in two independent ways: as an action of the
 * window, or as the PC key string bound to it. The first keeps no state; the second looks in a
 * table filled once, at construction.
 */
#include "platform/sdl/sdl_window_keys.h"

#include <cstdio>

#include "platform/identity.h"
#include "platform/pc/keyboard.h"

namespace platform {

WindowKey WindowKeyOf(SDL_Keycode key, Uint16 modifiers) {
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    // Alt held together with the mode modifier does not count as Alt here.
    const bool alt = (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_MODE) == 0;
    if (alt && !ctrl && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) return WindowKey::kFullscreen;
    // F12 too: desktops often take PrintScreen, and the game reads no F12.
    if (key == SDLK_PRINTSCREEN || key == SDLK_F12) return WindowKey::kScreenshot;
    if (key == kSettingsKey && !ctrl && !alt) return WindowKey::kSettings;
    // Only Ctrl without Alt goes on to the volume keys: Ctrl+Alt+0 gives kNone.
    if (!ctrl || alt) return WindowKey::kNone;
    switch (key) {
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            return WindowKey::kVolumeUp;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return WindowKey::kVolumeDown;
        case SDLK_0:
        case SDLK_KP_0:
            return WindowKey::kMute;
        default:
            return WindowKey::kNone;
    }
}

KeyBindings::KeyBindings(const std::map<std::string, std::string>& names) {
    for (const auto& [host, pc] : names) {
        const SDL_Keycode key = SDL_GetKeyFromName(host.c_str());
        if (key == SDLK_UNKNOWN) {
            Complain("the settings bind an unknown key \"%s\"; it is left out\n", host.c_str());
            continue;
        }
        // An empty or unrecognised PC name still makes an entry, so Find returns "" for that key,
        // not nullopt. Two names for one key code: the later in map order wins.
        keys_[key] = pc.empty() ? std::string() : KeyFromName(pc).value_or(std::string());
    }
}

std::optional<std::string> KeyBindings::Find(SDL_Keycode key, Uint16 modifiers) const {
    // Shift is not tested, so a bound key gives the same string with or without it.
    if ((modifiers & (KMOD_CTRL | KMOD_ALT)) != 0) return std::nullopt;
    const auto it = keys_.find(key);
    if (it == keys_.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
