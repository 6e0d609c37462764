#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace platform {

namespace {

bool IsSet(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0';
}

// Without a session bus address the D-Bus library would start dbus-launch to
// make one. The bus the desktop runs is used when it is there; else none.
void KeepDbusFromLaunching() {
    if (IsSet("DBUS_SESSION_BUS_ADDRESS")) return;
    if (IsSet("XDG_RUNTIME_DIR")) {
        const std::filesystem::path bus = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "bus";
        std::error_code ec;
        if (std::filesystem::is_socket(bus, ec)) {
            setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus.string()).c_str(), 1);
            return;
        }
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace

std::string OpenDisplay() {
    KeepDbusFromLaunching();
    // A driver the player chose (SDL_VIDEODRIVER) is tried even without these.
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("SDL_VIDEODRIVER"))
        return "no display (DISPLAY and WAYLAND_DISPLAY are not set); --headless runs without one";
    // Only the drivers of the displays named; SDL would fall back to its
    // invisible offscreen one.
    if (!IsSet("SDL_VIDEODRIVER")) {
        const char* drivers = !IsSet("WAYLAND_DISPLAY") ? "x11"
                              : !IsSet("DISPLAY")       ? "wayland"
                                                        : "x11,wayland";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("cannot open the display: ") + SDL_GetError();
    const char* driver = SDL_GetCurrentVideoDriver();
    for (const char* invisible : {"offscreen", "dummy"}) {
        if (driver != nullptr && std::strcmp(driver, invisible) == 0) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return "no display: SDL's " + std::string(invisible) +
                   " driver shows no window; --headless runs without one";
        }
    }
    return {};
}

}  // namespace platform
