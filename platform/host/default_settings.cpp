// The settings before any file is read: the window's and the page's
// starting point (the browser build has no settings file).
#include "platform/host/settings.h"

namespace platform {

Settings DefaultSettings() {
    Settings s;
    s.gamepad_play = {
        {"dpup", "Up"}, {"dpdown", "Down"}, {"dpleft", "Left"}, {"dpright", "Right"}, {"a", "Enter"},
        {"b", "Right"}, {"x", "F"},         {"y", "Ins"},       {"start", "P"},       {"back", "Esc"},
    };
    // On the text screens B cancels and Start confirms; X and Y would type letters.
    s.gamepad_menu = {{"b", "Esc"}, {"start", "Enter"}, {"x", ""}, {"y", ""}};
    return s;
}

}  // namespace platform
