// The page's keys as PC keys: the same mapping as the window's (extended
// keys, Ctrl and Alt letters, the keypad's arrows), from a KeyboardEvent.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/settings.h"

namespace platform {

// The key string for a key press (its KeyboardEvent.key and .code and the
// modifier bits of web_host.h); empty for keys the PC does not see.
std::string WebKeyToDos(std::string_view key, std::string_view code, int modifiers);
// The same for a key event's text as the page hands it over: the key, then,
// after a tab, the code (none without a tab).
std::string WebKeyEventToDos(std::string_view keyTabCode, int modifiers);

// The key string a gamepad's button gives (by the settings' name of it:
// "a", "dpup", ...), mapped as in the window: on the text screens
// (`textScreen`) the dialogs' mapping, which falls back to the game's for
// a button it does not name. Empty for a button that gives no key.
std::string PadButtonToDos(const Settings& settings, std::string_view button, bool textScreen);

}  // namespace platform
