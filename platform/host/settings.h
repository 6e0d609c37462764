// The port's own settings (window, sound, focus, key and gamepad bindings)
// in one small INI file under $XDG_CONFIG_HOME/torveld3/. The DOS program's
// TORVELD3.CFG is never touched here. Reading and writing know no host
// library: the window backend turns the names into host keys and buttons.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A gamepad's buttons by the names the file uses (as the host library names
// them), each bound to a PC key name of the scripts ("Enter", "Up", "F").
inline constexpr const char* kGamepadButtons[] = {
    "a",         "b",          "x",    "y",      "back",   "start",  "guide", "leftshoulder", "rightshoulder",
    "leftstick", "rightstick", "dpup", "dpdown", "dpleft", "dpright"};

struct Settings {
    // The window: its place (nothing: centred) and size (0: the default).
    std::optional<int> window_x, window_y;
    int window_width = 0;
    int window_height = 0;
    bool fullscreen = false;
    int scale = 0;  // 0: fit the window
    std::string filter = "sharp";

    int volume = 100;  // 0..100, the window's audio device only
    bool muted = false;
    bool low_pass = true;  // the small speaker's gentle roll-off
    bool pause_on_focus_loss = true;

    // Host key name -> PC key name; overrides and additions to the defaults.
    std::map<std::string, std::string> keys;
    // Button name -> PC key name ("" unbinds). `gamepad_play` holds on the
    // graphics screens (the game), `gamepad_menu` on the text screens (the
    // dialogs); a button absent from `gamepad_menu` does what it does in play.
    std::map<std::string, std::string> gamepad_play;
    std::map<std::string, std::string> gamepad_menu;

    bool operator==(const Settings&) const = default;
};

// The settings with the default gamepad mapping filled in.
Settings DefaultSettings();

// The file: $XDG_CONFIG_HOME/torveld3/torveld3.ini, else
// ~/.config/torveld3/torveld3.ini; empty when neither can be named.
std::string SettingsPath();

// Reads `path`. A missing file gives the defaults silently. A damaged one
// (a line that is not INI, an unknown name, a value out of range) gives the
// defaults and a message on stderr, and is first renamed aside to the first
// free "PATH.damaged", "PATH.damaged.2", ... so that a later save loses
// nothing the player wrote. Each fault also goes into `faults`, when given,
// as a short line for the window to show.
Settings LoadSettings(const std::string& path, std::vector<std::string>* faults = nullptr);

// The file's text for `settings` (only what differs from the defaults is
// written, so new defaults of a later version reach the player).
std::string SettingsText(const Settings& settings);
// Parses the text; false (and `error` says where) when it is damaged.
bool ParseSettings(const std::string& text, Settings& settings, std::string& error);

// Writes atomically: a new file beside it (O_EXCL), flushed to disk, then
// renamed over the old one; the folder is created when missing. False (with
// a message on stderr) on failure, and the old file is then as it was.
bool SaveSettings(const std::string& path, const Settings& settings);

}  // namespace platform
