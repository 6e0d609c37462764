// A push button "<label>" whose first letter is its hot key.
#pragma once

#include <string>

namespace cua {

// One dialog pass of a push button at column x, row y. With the focus it
// waits for a key; a click on it, or the space bar, presses it and hands back
// key " ". Drawn without focus it registers its first letter as a hot key.
void PushButton(std::string& key, int x, int y, const std::string& label, const std::string& helpCode,
                int normalFg, int highFg, int bg, int& mode);

}  // namespace cua
