#include "setup/settings_screen.h"

#include <algorithm>
#include <map>
#include <vector>

#include "cua/cua.h"
#include "general/general.h"
#include "platform/pc/run_aside.h"
#include "platform/sys.h"
#include "setup/key_bindings.h"
#include "setup/setting_controls.h"

namespace setup {

namespace {

constexpr int kScanF1 = 59;  // the help key

// What one control shows while the dialog runs.
struct ControlValue {
    std::vector<std::string> items;  // a choice's items
    int value = 0;                   // a choice's selected item (from 1), a switch's 0 or 1
    int x2 = 0, y2 = 0;              // a choice's lower right corner, worked out on its first drawing
};

ControlValue ValueOf(const SettingControl& control, const platform::Settings& settings) {
    ControlValue shown;
    const int value = control.get(settings);
    if (control.kind == ControlKind::kSwitch) {
        shown.value = value;
        return shown;
    }
    shown.items = control.items;
    const auto at = std::find(control.values.begin(), control.values.end(), value);
    if (at != control.values.end()) {
        shown.value = static_cast<int>(at - control.values.begin()) + 1;
    } else {
        shown.items.push_back(std::to_string(value) + control.unit);
        shown.value = static_cast<int>(shown.items.size());
    }
    return shown;
}

// Only a value the player changed is set: one the control shows otherwise
// (a filter it does not list) stays as it was.
void Store(const SettingControl& control, const ControlValue& shown, platform::Settings& settings) {
    int value = shown.value;
    if (control.kind == ControlKind::kChoice) {
        const auto item = static_cast<std::size_t>(shown.value - 1);
        // The extra item is the value the settings already hold.
        if (item >= control.values.size()) return;
        value = control.values[item];
    }
    if (value != control.get(settings)) control.set(settings, value);
}

void RunControl(const SettingControl& control, ControlValue& shown, std::string& key, int& mode) {
    if (control.kind == ControlKind::kSwitch) {
        cua::CheckBox(key, control.x, control.y, shown.value, cua::kCrossMark, control.title,
                      control.help_code,
                      /*markFg=*/cua::kLightGrey, /*labelFg=*/cua::kWhite, /*bg=*/cua::kBlue, mode);
        return;
    }
    cua::RadioButton(key, control.x, control.y, shown.x2, shown.y2, shown.items, shown.value,
                     static_cast<int>(shown.items.size()), control.title, control.help_code,
                     /*normalFg=*/cua::kBrown, /*highFg=*/cua::kYellow, /*bg=*/cua::kBlack, mode);
}

// The group of the game's keys and the buttons that take a new key or
// gamepad button for the one selected there.
constexpr int kKeysX = 48, kKeysY = 6;
constexpr int kBindKeyX = 48, kBindButtonX = 63, kBindY = 19;
constexpr int kPromptX = 48, kPromptY = 20;
constexpr std::size_t kKeyNameWidth = 6, kHostNamesWidth = 8, kButtonNamesWidth = 9;

// Each game key with the host keys and the gamepad buttons (in play) that give it.
struct Bindings {
    std::map<std::string, std::string> keys, buttons;
};

std::vector<std::string> KeyItems(const Bindings& bound) {
    std::vector<std::string> items;
    for (const std::string& pc : BindableKeys()) {
        std::string item = pc;
        item.resize(kKeyNameWidth, ' ');
        item += BoundTo(bound.keys, pc);
        item.resize(kKeyNameWidth + kHostNamesWidth - 1, ' ');
        item += ' ' + BoundTo(bound.buttons, pc);
        item.resize(kKeyNameWidth + kHostNamesWidth + kButtonNamesWidth, ' ');
        items.push_back(item);
    }
    return items;
}

// Waits for the key (or the gamepad button) to bind; Esc keeps the bindings
// as they were. A new key takes the place of the keys before; a button is
// one more, as the gamepad's own buttons stay where they are.
void TakeBinding(Bindings& bound, const std::string& pcKey, bool button) {
    const cua::ToolkitState& ts = cua::TS;
    cua::SelectColours(cua::kYellow, cua::kBlue);
    cua::PutAt(kPromptX, kPromptY, (button ? "Press the button for " : "Press the key for ") + pcKey + " ");
    platform::TakeButtonPressed();
    for (;;) {
        const std::string key = SysInkey();
        if (const std::string pressed = platform::TakeButtonPressed(); button && !pressed.empty()) {
            bound.buttons[pressed] = pcKey;
            // What the button gave besides is no answer to the dialog.
            while (!SysInkey().empty()) {}
            break;
        }
        if (key == ts.KeyEsc) break;
        const std::string host = button || key.empty() ? std::string() : HostKeyName(key);
        if (host.empty()) continue;
        Bind(bound.keys, host, pcKey);
        break;
    }
    cua::SelectColours(cua::kWhite, cua::kBlue);
    cua::PutAt(kPromptX, kPromptY, std::string(30, ' '));
}

void DrawFrame() {
    cua::DialogFrame(/*x1=*/1, /*y1=*/2, /*x2=*/80, /*y2=*/25, /*title=*/" Torveld3  Settings ",
                     /*helpLine=*/" TAB=MOVE FORWARD  SH-TAB=MOVE BACK  ENTER=OK  ESC=CANCEL  F1=HELP",
                     /*textFg=*/cua::kWhite, /*frameFg=*/cua::kLightGrey, /*bg=*/cua::kBlue);
    cua::SetClock(/*column=*/70, /*row=*/24, /*spare1=*/1, /*fg=*/cua::kLightBlue, /*spare2=*/9,
                  /*bg=*/cua::kBlue);
}

}  // namespace

bool SettingsDialog(platform::Settings& settings) {
    const auto& controls = SettingControls();
    std::vector<ControlValue> shown;
    for (const SettingControl& control : controls) shown.push_back(ValueOf(control, settings));
    Bindings bound{settings.keys, settings.gamepad_play};
    ControlValue keyGroup{KeyItems(bound), 1};
    const int keysField = static_cast<int>(controls.size()) + 1;
    const int bindKeyField = keysField + 1;
    const int bindButtonField = bindKeyField + 1;
    const int okField = bindButtonField + 1;
    const int cancelField = okField + 1;

    cua::CUAInit(kSettingsHelpFile, general::ExtendedKey(kScanF1));
    SysCls();
    cua::Set("PointDeviceType MOUSE");
    cua::Set("ScreenMode TEXT");
    const cua::ToolkitState& ts = cua::TS;
    std::string key;
    int field = 0;
    int mode = cua::kDrawMode;
    cua::Redraw(cua::kRedrawFrameAndFields);
    for (;;) {
        cua::SelectColours(cua::kWhite, cua::kBlue);
        if (field == 0) {
            DrawFrame();
        } else if (field < keysField) {
            const auto at = static_cast<std::size_t>(field - 1);
            RunControl(controls[at], shown[at], key, mode);
        } else if (field == keysField) {
            cua::RadioButton(key, kKeysX, kKeysY, keyGroup.x2, keyGroup.y2, keyGroup.items, keyGroup.value,
                             static_cast<int>(keyGroup.items.size()), "Keys", "KEYS TO BIND",
                             /*normalFg=*/cua::kBrown, /*highFg=*/cua::kYellow, /*bg=*/cua::kBlack, mode);
        } else if (field == bindKeyField || field == bindButtonField) {
            const bool button = field == bindButtonField;
            cua::PushButton(key, button ? kBindButtonX : kBindKeyX, kBindY,
                            button ? "PAD BUTTON" : "BIND KEY", button ? "PAD BUTTON" : "BIND KEY",
                            /*normalFg=*/cua::kLightGrey,
                            /*highFg=*/cua::kWhite, /*bg=*/cua::kBlue, mode);
            if (key == " ") {
                TakeBinding(bound, BindableKeys()[static_cast<std::size_t>(keyGroup.value - 1)], button);
                keyGroup.items = KeyItems(bound);
                cua::Redraw(keysField);
                key.clear();
            }
        } else {
            const bool ok = field == okField;
            cua::PushButton(key, /*x=*/ok ? 30 : 44, /*y=*/22, ok ? "OK" : "CANCEL",
                            ok ? "OK BUTTON" : "CANCEL BUTTON", /*normalFg=*/cua::kLightGrey,
                            /*highFg=*/cua::kWhite, /*bg=*/cua::kBlue, mode);
            if (key == " ") key = ok ? ts.KeyEnter : ts.KeyEsc;
        }
        // As in the configuration dialog: after help every field is drawn
        // again, so the buttons claim their letters back.
        if (mode == cua::kFocusMode && cua::IsHelpKey(key)) cua::Redraw(cua::kRedrawFields);
        cua::ArrowsAsTabs(key);
        cua::NextField(key, field, cancelField, mode);
        if (key == ts.KeyEsc) return false;
        if (key == ts.KeyEnter) break;
    }
    for (std::size_t i = 0; i < controls.size(); ++i) Store(controls[i], shown[i], settings);
    settings.keys = bound.keys;
    settings.gamepad_play = bound.buttons;
    return true;
}

void SetupProgram(const std::string& path, const platform::Settings& settings) {
    platform::Settings chosen = settings;
    if (!SettingsDialog(chosen) || chosen == settings) SysEnd(0);
    SysEnd(platform::SaveSettingsChanges(path, settings, chosen) ? 0 : 1);
}

bool ChangeSettingsAside(const std::string& path, platform::Settings& settings) {
    const cua::ToolkitState toolkit = cua::TS;
    platform::Settings chosen = settings;
    bool ok = false;
    platform::RunAside([&] { ok = SettingsDialog(chosen); });
    cua::TS = toolkit;
    if (!ok || chosen == settings) return false;
    if (!path.empty()) platform::SaveSettingsChanges(path, settings, chosen);
    settings = chosen;
    return true;
}

}  // namespace setup
