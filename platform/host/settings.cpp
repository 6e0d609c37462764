#include "platform/host/settings.h"

#include <ini.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/folders.h"
#include "platform/host/host_files.h"
#include "platform/pc/keyboard.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* kWindow = "window";
constexpr const char* kSound = "sound";
constexpr const char* kFocus = "focus";
constexpr const char* kKeys = "keys";
constexpr const char* kGamepad = "gamepad";
constexpr const char* kGamepadMenu = "gamepad.menu";
constexpr int kMaxWindowSide = 16384;
constexpr int kMaxScale = 16;
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
constexpr const char* kFilters[] = {"nearest", "sharp", "linear", "integer"};

std::optional<int> ToInt(std::string_view text, int low, int high) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || v < low || v > high) return std::nullopt;
    return v;
}

std::optional<bool> ToBool(std::string_view text) {
    for (const char* yes : {"true", "yes", "on", "1"})
        if (text == yes) return true;
    for (const char* no : {"false", "no", "off", "0"})
        if (text == no) return false;
    return std::nullopt;
}

bool IsButton(std::string_view name) {
    return std::any_of(std::begin(kGamepadButtons), std::end(kGamepadButtons),
                       [&](const char* b) { return name == b; });
}

// A PC key name, or nothing for "none" (an unbound button or key).
bool IsPcKey(std::string_view name) {
    return name.empty() || name == "none" || KeyFromName(name).has_value();
}

struct Reading {
    Settings settings;
    std::string error;
};

// One `name = value` line; false marks the file damaged.
bool Take(Settings& s, std::string_view section, std::string_view name, std::string_view value) {
    if (section == kWindow) {
        if (name == "x" || name == "y") {
            auto& place = name == "x" ? s.window_x : s.window_y;
            if (value == "centred") {
                place.reset();
                return true;
            }
            place = ToInt(value, -kMaxWindowSide, kMaxWindowSide);
            return place.has_value();
        }
        if (name == "width" || name == "height") {
            const auto v = ToInt(value, 0, kMaxWindowSide);
            if (!v) return false;
            (name == "width" ? s.window_width : s.window_height) = *v;
            return true;
        }
        if (name == "fullscreen") {
            const auto v = ToBool(value);
            if (v) s.fullscreen = *v;
            return v.has_value();
        }
        if (name == "scale") {
            const auto v = ToInt(value, 0, kMaxScale);
            if (v) s.scale = *v;
            return v.has_value();
        }
        if (name == "filter") {
            if (std::none_of(std::begin(kFilters), std::end(kFilters),
                             [&](const char* f) { return value == f; }))
                return false;
            s.filter = value;
            return true;
        }
        return false;
    }
    if (section == kSound) {
        if (name == "volume") {
            const auto v = ToInt(value, 0, 100);
            if (v) s.volume = *v;
            return v.has_value();
        }
        const auto v = ToBool(value);
        if (!v) return false;
        if (name == "muted") s.muted = *v;
        else if (name == "low_pass") s.low_pass = *v;
        else return false;
        return true;
    }
    if (section == kFocus) {
        const auto v = ToBool(value);
        if (name != "pause_on_focus_loss" || !v) return false;
        s.pause_on_focus_loss = *v;
        return true;
    }
    const std::string pcKey = value == "none" ? std::string() : std::string(value);
    if (section == kKeys) {
        if (name.empty() || !IsPcKey(value)) return false;
        s.keys[std::string(name)] = pcKey;
        return true;
    }
    if (section == kGamepad || section == kGamepadMenu) {
        if (!IsButton(name) || !IsPcKey(value)) return false;
        (section == kGamepad ? s.gamepad_play : s.gamepad_menu)[std::string(name)] = pcKey;
        return true;
    }
    return false;
}

int Handler(void* user, const char* section, const char* name, const char* value) {
    auto* r = static_cast<Reading*>(user);
    if (Take(r->settings, section, name, value)) return 1;
    if (r->error.empty()) r->error = std::string("[") + section + "] " + name + " = " + value;
    return 0;
}

void Line(std::ostringstream& out, const char* name, const std::string& value) {
    out << name << " = " << value << '\n';
}

const char* YesNo(bool v) { return v ? "true" : "false"; }

// The first name beside `path` that no file has, for keeping a damaged file.
std::string FreeDamagedName(const std::string& path) {
    std::error_code ec;
    std::string name = path + ".damaged";
    for (int n = 2; fs::exists(name, ec) && n < 1000; ++n) name = path + ".damaged." + std::to_string(n);
    return name;
}

}  // namespace

std::string SettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    if (config != nullptr && config[0] == '/') {
        base = config;
    } else {
        const fs::path home = HomeFolder();
        if (home.empty()) return {};
        base = home / ".config";
    }
    return (base / "torveld3" / "torveld3.ini").string();
}

bool ParseSettings(const std::string& text, Settings& settings, std::string& error) {
    if (text.find('\0') != std::string::npos) {
        error = "not a text file";
        return false;
    }
    Reading r{DefaultSettings(), {}};
    const int line = ini_parse_string(text.c_str(), &Handler, &r);
    if (line != 0) {
        error = "line " + std::to_string(line) + (r.error.empty() ? ": not a setting" : ": " + r.error);
        return false;
    }
    settings = std::move(r.settings);
    return true;
}

Settings LoadSettings(const std::string& path, std::vector<std::string>* faults) {
    if (path.empty()) return DefaultSettings();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return DefaultSettings();
    std::ifstream in(path, std::ios::binary);
    if (!in) return DefaultSettings();
    Settings s;
    std::string error;
    // A settings file is a few hundred bytes; a huge one is not read whole.
    if (fs::file_size(path, ec) > kMaxFileBytes) {
        error = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        if (ParseSettings(text.str(), s, error)) return s;
    }
    const std::string kept = FreeDamagedName(path);
    fs::rename(path, kept, ec);
    std::fprintf(stderr, "torveld3: the settings file %s is damaged (%s); using the defaults%s%s\n",
                 path.c_str(), error.c_str(), ec ? "" : ", the file is kept as ", ec ? "" : kept.c_str());
    if (faults != nullptr) faults->push_back("Settings file damaged (" + error + "): defaults used");
    return DefaultSettings();
}

std::string SettingsText(const Settings& s) {
    const Settings d = DefaultSettings();
    std::ostringstream out;
    out << "; Torveld III: the port's own settings (the game's are in TORVELD3.CFG).\n";
    out << "\n[" << kWindow << "]\n";
    if (s.window_x) Line(out, "x", std::to_string(*s.window_x));
    if (s.window_y) Line(out, "y", std::to_string(*s.window_y));
    if (s.window_width != d.window_width) Line(out, "width", std::to_string(s.window_width));
    if (s.window_height != d.window_height) Line(out, "height", std::to_string(s.window_height));
    if (s.fullscreen != d.fullscreen) Line(out, "fullscreen", YesNo(s.fullscreen));
    if (s.scale != d.scale) Line(out, "scale", std::to_string(s.scale));
    if (s.filter != d.filter) Line(out, "filter", s.filter);
    out << "\n[" << kSound << "]\n";
    if (s.volume != d.volume) Line(out, "volume", std::to_string(s.volume));
    if (s.muted != d.muted) Line(out, "muted", YesNo(s.muted));
    if (s.low_pass != d.low_pass) Line(out, "low_pass", YesNo(s.low_pass));
    out << "\n[" << kFocus << "]\n";
    if (s.pause_on_focus_loss != d.pause_on_focus_loss)
        Line(out, "pause_on_focus_loss", YesNo(s.pause_on_focus_loss));
    out << "\n[" << kKeys << "]\n; host key = PC key, e.g. W = Up\n";
    for (const auto& [host, pc] : s.keys) Line(out, host.c_str(), pc.empty() ? "none" : pc);
    const auto bindings = [&](const char* section, const auto& now, const auto& defaults) {
        out << "\n[" << section << "]\n";
        for (const auto& [button, pc] : now) {
            const auto it = defaults.find(button);
            if (it == defaults.end() || it->second != pc) Line(out, button.c_str(), pc.empty() ? "none" : pc);
        }
        // A default binding the player removed stays removed.
        for (const auto& [button, pc] : defaults)
            if (!now.contains(button)) Line(out, button.c_str(), "none");
    };
    bindings(kGamepad, s.gamepad_play, d.gamepad_play);
    bindings(kGamepadMenu, s.gamepad_menu, d.gamepad_menu);
    return out.str();
}

bool SaveSettings(const std::string& path, const Settings& settings) {
    // Saved as every file the program writes: whole or not at all.
    std::string error;
    if (!MakeFolders(fs::path(path).parent_path(), error) ||
        !SaveWholeFile(path, SettingsText(settings), error)) {
        std::fprintf(stderr, "torveld3: cannot save the settings to %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
