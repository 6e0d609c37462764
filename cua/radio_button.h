// A framed group of radio buttons "( ) item", one of them selected "(o)".
#pragma once

#include <span>
#include <string>

namespace cua {

// One dialog pass of a radio group in the box x1, y1 .. x2, y2; x2 = 0 and
// y2 = 0 are sized from the items and written back. items[i - 1] is item i
// (1..count). With the focus, Up and Down move the selection and a click
// selects the clicked row; any other key ends the focus and is handed back.
void RadioButton(std::string& key, int x1, int y1, int& x2, int& y2, std::span<const std::string> items,
                 int& selected, int count, const std::string& title, const std::string& helpCode,
                 int normalFg, int highFg, int bg, int& mode);

}  // namespace cua
