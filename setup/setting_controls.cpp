#include "setup/setting_controls.h"

#include <array>
#include <map>

namespace setup {

namespace {

// The filters in the order of their items.
constexpr std::array<const char*, 3> kFilterNames = {"sharp", "nearest", "linear"};

int FilterIndex(const platform::Settings& s) {
    for (std::size_t i = 0; i < kFilterNames.size(); ++i) {
        if (s.filter == kFilterNames[i]) return static_cast<int>(i);
    }
    return 0;
}

void SetFilter(platform::Settings& s, int index) {
    if (index >= 0 && index < static_cast<int>(kFilterNames.size()))
        s.filter = kFilterNames[static_cast<std::size_t>(index)];
}

// Each binding of `after` that `before` lacks or holds otherwise goes into
// `onDisk`, and each one `after` dropped goes from it.
void TakeChanges(const std::map<std::string, std::string>& before,
                 const std::map<std::string, std::string>& after,
                 std::map<std::string, std::string>& onDisk) {
    for (const auto& [name, value] : after) {
        const auto old = before.find(name);
        if (old == before.end() || old->second != value) onDisk[name] = value;
    }
    for (const auto& [name, value] : before) {
        if (!after.contains(name)) onDisk.erase(name);
    }
}

}  // namespace

const std::vector<SettingControl>& SettingControls() {
    using platform::Settings;
    using enum ControlKind;
    static const std::vector<SettingControl> controls = {
        {kChoice,
         "Scale",
         "SCALE",
         4,
         6,
         {0, 1, 2, 3, 4},
         {"FIT", "1X", "2X", "3X", "4X"},
         "X",
         [](const Settings& s) { return s.scale; },
         [](Settings& s, int v) { s.scale = v; }},
        {kChoice,
         "Filter",
         "FILTER",
         20,
         6,
         {0, 1, 2},
         {"SHARP", "NEAREST", "LINEAR"},
         "",
         FilterIndex,
         SetFilter},
        {kChoice,
         "Volume",
         "VOLUME",
         38,
         6,
         {0, 20, 40, 60, 80, 100},
         {"0", "20", "40", "60", "80", "100"},
         "",
         [](const Settings& s) { return s.volume; },
         [](Settings& s, int v) { s.volume = v; }},
        {kSwitch,
         "Fullscreen",
         "FULLSCREEN",
         54,
         7,
         {},
         {},
         "",
         [](const Settings& s) { return static_cast<int>(s.fullscreen); },
         [](Settings& s, int v) { s.fullscreen = v != 0; }},
        {kSwitch,
         "Mute",
         "MUTE",
         54,
         9,
         {},
         {},
         "",
         [](const Settings& s) { return static_cast<int>(s.muted); },
         [](Settings& s, int v) { s.muted = v != 0; }},
        {kSwitch,
         "Low-pass",
         "LOW-PASS",
         54,
         11,
         {},
         {},
         "",
         [](const Settings& s) { return static_cast<int>(s.low_pass); },
         [](Settings& s, int v) { s.low_pass = v != 0; }},
        {kSwitch,
         "Pause on focus loss",
         "FOCUS PAUSE",
         54,
         13,
         {},
         {},
         "",
         [](const Settings& s) { return static_cast<int>(s.pause_on_focus_loss); },
         [](Settings& s, int v) { s.pause_on_focus_loss = v != 0; }},
    };
    return controls;
}

platform::Settings WithChanges(const platform::Settings& before, const platform::Settings& after,
                               platform::Settings onDisk) {
    for (const SettingControl& control : SettingControls()) {
        const int value = control.get(after);
        if (value != control.get(before)) control.set(onDisk, value);
    }
    TakeChanges(before.keys, after.keys, onDisk.keys);
    TakeChanges(before.gamepad_play, after.gamepad_play, onDisk.gamepad_play);
    TakeChanges(before.gamepad_menu, after.gamepad_menu, onDisk.gamepad_menu);
    return onDisk;
}

}  // namespace setup
