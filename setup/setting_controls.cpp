/*
 * Builds the table through which a dialog shows and changes settings without knowing their fields.
 * Each entry joins its texts and place to two plain functions, one reading the setting as an int
 * and one writing it back. Switch and Numbers make these from a member pointer, while the filter,
 * kept as a name, goes through its index in kFilterNames.
 */
#include "setup/setting_controls.h"

#include <array>
#include <utility>

namespace setup {

namespace {

// The filters in the order of their items.
constexpr std::array<const char*, 4> kFilterNames = {"sharp", "nearest", "linear", "integer"};

int FilterIndex(const platform::Settings& s) {
    for (std::size_t i = 0; i < kFilterNames.size(); ++i) {
        if (s.filter == kFilterNames[i]) return static_cast<int>(i);
    }
    // An unlisted name shows as item 0, "sharp". The dialog's Store writes only a value that
    // differs from this one, so the unlisted name survives until another filter is picked.
    return 0;
}

void SetFilter(platform::Settings& s, int index) {
    if (index >= 0 && index < static_cast<int>(kFilterNames.size()))
        s.filter = kFilterNames[static_cast<std::size_t>(index)];
}

// A check box's reading and writing of a flag of the settings.
template <bool platform::Settings::*Flag>
SettingControl Switch(const char* label, const char* helpCode, int x, int y) {
    // The lambdas capture nothing, as Flag is a template argument; that is what lets them convert
    // to the function pointers of SettingControl.
    return {ControlKind::kSwitch,
            label,
            helpCode,
            x,
            y,
            {},
            {},
            "",
            [](const platform::Settings& s) { return static_cast<int>(s.*Flag); },
            [](platform::Settings& s, int v) { s.*Flag = v != 0; }};
}

// A radio group's reading and writing of a number of the settings.
template <int platform::Settings::*Number>
SettingControl Numbers(const char* title, const char* helpCode, int x, std::vector<int> values,
                       std::vector<std::string> items, const char* unit) {
    return {ControlKind::kChoice,
            title,
            helpCode,
            x,
            6,
            std::move(values),
            std::move(items),
            unit,
            [](const platform::Settings& s) { return s.*Number; },
            [](platform::Settings& s, int v) { s.*Number = v; }};
}

}  // namespace

const std::vector<SettingControl>& SettingControls() {
    using platform::Settings;
    // Values and items are matched by position and must stay equally long: volume 60 is at index
    // 3, so the fourth item is selected. A scale of 7 matches none and gets the extra item "7X".
    static const std::vector<SettingControl> controls = {
        Numbers<&Settings::scale>("Scale", "SCALE", 3, {0, 1, 2, 3, 4}, {"FIT", "1X", "2X", "3X", "4X"}, "X"),
        {ControlKind::kChoice,
         "Filter",
         "FILTER",
         16,
         6,
         {0, 1, 2, 3},
         {"SHARP", "NEAREST", "LINEAR", "INTEGER"},
         "",
         FilterIndex,
         SetFilter},
        Numbers<&Settings::volume>("Volume", "VOLUME", 33, {0, 20, 40, 60, 80, 100},
                                   {"0", "20", "40", "60", "80", "100"}, ""),
        Switch<&Settings::fullscreen>("Fullscreen", "FULLSCREEN", 4, 18),
        Switch<&Settings::muted>("Mute", "MUTE", 22, 18),
        Switch<&Settings::low_pass>("Low-pass", "LOW-PASS", 4, 19),
        Switch<&Settings::pause_on_focus_loss>("Pause on focus loss", "FOCUS PAUSE", 22, 19),
    };
    return controls;
}

}  // namespace setup
