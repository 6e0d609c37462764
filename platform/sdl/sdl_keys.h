// Host keys as the DOS program gets them from SysInkey.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DosKeyDown {
    std::string key;            // the key string, empty when the key gives none
    bool swallow_text = false;  // the text event that follows belongs to it
};

// A key press: control, editing, cursor and function keys, Ctrl+letter and
// Alt+letter. Printable characters come through text input instead.
DosKeyDown KeyDownToDos(SDL_Keycode key, Uint16 modifiers);

// Typed text (UTF-8) as code page 437 characters; characters without a code
// there are dropped.
std::vector<std::string> TextToDos(std::string_view utf8);

}  // namespace platform
