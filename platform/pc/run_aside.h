// A screen of the port's own (the settings screen) over the program's: the
// program's machine is put aside whole and comes back as it was.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Runs `screen` on a fresh 80 x 25 text screen, its own keyboard buffer
// and mouse state, while the program's clock stands; then the program's
// screen, mode, palette, cursor, keys and clock come back unchanged, and the
// window shows them again.
void RunAside(const std::function<void()>& screen);

// A gamepad button was pressed (by its name in the settings file); the
// backends say so, and the headless script's `button` command.
void NoteButtonPressed(std::string name);
// The button pressed since the last call, "" when none.
std::string TakeButtonPressed();

}  // namespace platform
