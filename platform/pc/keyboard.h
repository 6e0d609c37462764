// The BIOS keyboard buffer as the backends fill it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/machine.h"

namespace platform {

constexpr std::size_t kKeyBufferSize = 15;

// Puts a key (one character, or character 0 + scan code) into the buffer;
// false when the buffer is full and the key is lost, as the BIOS did.
bool PushKey(Machine& machine, std::string key);

// The key string for a key name of the scripts and replays: one printable
// character, or Enter, Esc, Space, Tab, ShiftTab, Backspace, Up, Down, Left,
// Right, Home, End, PgUp, PgDn, Ins, Del, F1..F10, CtrlLeft, CtrlRight,
// Ctrl+A..Ctrl+Z, Alt+A..Alt+Z. Nothing for an unknown name.
std::optional<std::string> KeyFromName(std::string_view name);
// The name of a key string (the inverse, for --record); empty when none.
std::string NameOfKey(std::string_view key);

}  // namespace platform
