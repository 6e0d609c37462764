// A check box: a mark "[X]", "[ ON  ]", "[ YES ]", ... and its label.
#pragma once

#include <string>

namespace cua {

// The marks of a check box, by its style.
enum CheckBoxStyles : int {
    kCrossMark = 0,   // "[X]"
    kOffOnMark = 1,   // "[ OFF ]" / "[ ON  ]", after the label
    kNoYesMark = 2,   // "[ NO  ]" / "[ YES ]", after the label
    kTickMark = 3,    // a tick in the brackets
    kSquareMark = 4,  // a square in the brackets
};

// One dialog pass of a check box at column x, row y holding value 0 or 1.
// The words OFF/ON and NO/YES follow the label, the other marks precede it.
// With the focus, the space bar or a click on it toggles the value and the
// box keeps the focus; any other key ends the focus and is handed back.
void CheckBox(std::string& key, int x, int y, int& value, int style, const std::string& label,
              const std::string& helpCode, int markFg, int labelFg, int bg, int& mode);

}  // namespace cua
