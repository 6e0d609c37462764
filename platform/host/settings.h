// The port's own settings (window, sound, focus, key and gamepad bindings)
// in one small INI file under $XDG_CONFIG_HOME/torveld3/. The DOS program's
// TORVELD3.CFG is never touched here. Reading and writing know no host
// library: the window backend turns the names into host keys and buttons.
//
// Every setting is declared here once: its field in `Settings` (with its
// default) and its row in `kSettingList` (section, key, range or names,
// command-line option and its help line). The file's reader and writer, the
// command line and --help follow the list; a test holds the README and the
// manual to it.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/present/scale_filter.h"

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
    int scale = 0;  // 0: the default size
    std::string filter = "sharp";

    int volume = 100;  // the window's audio device only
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

// One setting of `Settings`: where the file keeps it and how the command
// line sets it. Its type is its field's: a flag (true/false), a whole number
// from `low` to `high`, a place (a number, or "centred" for none) or one of
// `names`. Its default is the field's in `Settings`.
struct SettingRow {
    using Field = std::variant<bool Settings::*, int Settings::*, std::optional<int> Settings::*,
                               std::string Settings::*>;
    const char* section;
    const char* key;
    Field field;
    int low = 0;
    int high = 0;
    std::span<const char* const> names{};
    const char* option = nullptr;  // "--volume"; none when only the file sets it
    const char* value = "";        // what the option takes, as --help shows it
    const char* help = "";         // --help's line; "{}" stands for the range or the names
};

inline constexpr int kMaxWindowSide = 16384;

inline constexpr SettingRow kSettingList[] = {
    {.section = "window",
     .key = "x",
     .field = &Settings::window_x,
     .low = -kMaxWindowSide,
     .high = kMaxWindowSide},
    {.section = "window",
     .key = "y",
     .field = &Settings::window_y,
     .low = -kMaxWindowSide,
     .high = kMaxWindowSide},
    {.section = "window", .key = "width", .field = &Settings::window_width, .low = 0, .high = kMaxWindowSide},
    {.section = "window",
     .key = "height",
     .field = &Settings::window_height,
     .low = 0,
     .high = kMaxWindowSide},
    {.section = "window",
     .key = "fullscreen",
     .field = &Settings::fullscreen,
     .option = "--fullscreen",
     .help = "start in fullscreen (Alt+Enter toggles)"},
    {.section = "window",
     .key = "scale",
     .field = &Settings::scale,
     .low = 0,
     .high = 16,
     .option = "--scale",
     .value = "N",
     .help = "open a window of N x 320 x 240 ({}; 0: the default size)"},
    {.section = "window",
     .key = "filter",
     .field = &Settings::filter,
     .names = kScaleFilterNames,
     .option = "--filter",
     .value = "F",
     .help = "scale the picture by F: {}"},
    {.section = "sound",
     .key = "volume",
     .field = &Settings::volume,
     .low = 0,
     .high = 100,
     .option = "--volume",
     .value = "N",
     .help = "sound volume {} (Ctrl+Plus, Ctrl+Minus; Ctrl+0 mutes)"},
    {.section = "sound", .key = "muted", .field = &Settings::muted},
    {.section = "sound", .key = "low_pass", .field = &Settings::low_pass},
    {.section = "focus", .key = "pause_on_focus_loss", .field = &Settings::pause_on_focus_loss},
};

// The sections of bindings: any name (keys) or a button's name (gamepads)
// = a PC key name or "none".
struct BindingSection {
    const char* section;
    std::map<std::string, std::string> Settings::*map;
    bool buttons_only;
};

inline constexpr BindingSection kBindingSections[] = {
    {"keys", &Settings::keys, false},
    {"gamepad", &Settings::gamepad_play, true},
    {"gamepad.menu", &Settings::gamepad_menu, true},
};

// The settings with the default gamepad mapping filled in.
Settings DefaultSettings();

// What `row` holds in `settings`, as the file writes it.
std::string ValueText(const SettingRow& row, const Settings& settings);
// Sets `row` in `settings` from `text`; false (nothing changed) when the
// text is not a value it takes.
bool SetFromText(const SettingRow& row, Settings& settings, std::string_view text);
// What `row` takes, for messages: "a whole number 0..100", "true or false".
std::string WantedValue(const SettingRow& row);
// The range or the names as the help line shows them ("0..100";
// "nearest, sharp (the default) or linear").
std::string ValuesShown(const SettingRow& row);

// The file's text: settings read from `text`, every line that is not one
// skipped and named in `problems` ("line 3: ...") when given. CR, LF and
// CR LF end lines alike; a line may be of any length.
Settings ParseSettings(std::string_view text, std::vector<std::string>* problems = nullptr);

// The file's text for `settings` (only what differs from the defaults is
// written, so new defaults of a later version reach the player).
std::string SettingsText(const Settings& settings);

// `onDisk` (a settings file's text) with the values in which `after`
// differs from `before` written into it: their lines replaced, added to
// their section or removed when back at the default; every other line,
// comment and unknown key stays as it was.
std::string MergeChanges(std::string_view onDisk, const Settings& before, const Settings& after);

// The file: $XDG_CONFIG_HOME/torveld3/torveld3.ini, else
// ~/.config/torveld3/torveld3.ini; empty when neither can be named.
std::string SettingsPath();

struct LoadedSettings {
    Settings settings = DefaultSettings();
    // What went wrong, one message a line, each also said on stderr.
    std::vector<std::string> messages;
};

// Reads `path`. A missing file gives the defaults silently. A line that is
// not a setting is skipped and named; the others hold. A file that is no
// text (a zero byte, or too large) gives the defaults and is renamed aside
// to the first free "PATH.damaged", "PATH.damaged.2", ... so that a later
// save loses nothing the player wrote (with none free it stays as it is).
// A file that cannot be read gives the defaults.
LoadedSettings ReadSettingsFile(const std::string& path);
// The same, the messages on stderr only.
Settings LoadSettings(const std::string& path);

// Writes `after`'s changes from `before` into the file as it is on disk now
// (see MergeChanges), through SaveSettingsText; nothing when nothing
// changed. A file the player protected (read-only, unreadable) or that is
// no text is left alone, and a message on stderr says so. False when
// changes were not saved.
bool SaveSettingsChanges(const std::string& path, const Settings& before, const Settings& after);

// Writes `settings` whole (SettingsText) over the file.
bool SaveSettings(const std::string& path, const Settings& settings);

// Writes atomically: a new file beside it (O_EXCL), flushed to disk, then
// renamed over the old one; the folder is created when missing. False (with
// a message on stderr) on failure, and the old file is then as it was.
bool SaveSettingsText(const std::string& path, const std::string& text);

}  // namespace platform
