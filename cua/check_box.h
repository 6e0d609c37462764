// A check box: a mark "[X]", "[ ON  ]", "[ YES ]", ... and its label.
#pragma once

#include <string>

namespace cua {

// One dialog pass of a check box at column x, row y holding value 0 or 1.
// Styles 0, 3, 4: mark then label; 1 (OFF/ON), 2 (NO/YES): label then mark.
// With the focus, the space bar or a click on it toggles the value and the
// box keeps the focus; any other key ends the focus and is handed back.
void CheckBox(std::string& key, int x, int y, int& value, int style, const std::string& label,
              const std::string& helpCode, int markFg, int labelFg, int bg, int& mode);

}  // namespace cua
