// The keys the window keeps for itself, and the player's own key bindings.
// Window keys are combinations the game never reads, and never reach it.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace platform {

enum class WindowKey {
    kNone,
    kFullscreen,  // Alt+Enter
    kScreenshot,  // PrintScreen
    kVolumeUp,    // Ctrl+Plus (Ctrl+= on the main keys, Ctrl+keypad +)
    kVolumeDown,  // Ctrl+Minus
    kMute,        // Ctrl+0
    kSettings,    // kSettingsKey
};

// The key that opens the port's settings screen. The game reads no F11 (the
// PC's keyboard it knows ends at F10), so it never misses it.
inline constexpr SDL_Keycode kSettingsKey = SDLK_F11;

WindowKey WindowKeyOf(SDL_Keycode key, Uint16 modifiers);

// Host key (by SDL's key name, "W", "Keypad 8", "Space") -> PC key (by the
// scripts' name), from the settings file. A bound key, pressed without Ctrl
// or Alt, gives its PC key instead of its own; "" makes it give none.
class KeyBindings {
public:
    explicit KeyBindings(const std::map<std::string, std::string>& names);
    // The key string of a bound key, nothing when the key is not bound.
    std::optional<std::string> Find(SDL_Keycode key, Uint16 modifiers) const;

private:
    std::unordered_map<SDL_Keycode, std::string> keys_;
};

}  // namespace platform
