// A screen of the port's own (the settings screen) over the program's: the
// program's machine is put aside whole and comes back as it was.
#pragma once

#include <functional>

namespace platform {

// Runs `screen` on a fresh 80 x 25 text screen, its own keyboard buffer
// and mouse state, while the program's clock stands; then the program's
// screen, mode, palette, cursor, keys and clock come back unchanged, and the
// window shows them again.
void RunAside(const std::function<void()>& screen);

}  // namespace platform
