// Whether the window can be seen: a display to open it on, reached without
// starting any other program.
#pragma once

#include <string>

namespace platform {

// Starts SDL's video on a real display. Returns an empty string when that
// worked, else what the player is told (no display named, the display
// refused, or only an invisible offscreen or dummy driver was left).
std::string OpenDisplay();

}  // namespace platform
