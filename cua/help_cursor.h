// The help viewer's block cursor among the display lines: which link it is
// on, and the next or previous link for Tab and Shift+Tab.
#pragma once

#include <string>

#include "cua/help_lines.h"

namespace cua {

// The upper-cased code of the link on which column cursorColumn of the line lies (the
// link's start marker, its text, or the place of its end marker), or "".
std::string LinkAt(const std::string& line, int cursorColumn);

// Moves (cursorLine, cursorColumn) to the character after the next link start, searching from
// the character after the cursor and wrapping from line lineCount to line 1; with no
// link anywhere the cursor stays.
void NextLink(const HelpLines& lines, int lineCount, int& cursorLine, int& cursorColumn);

// The same backwards, starting two characters before the cursor so that the
// link the cursor is in is skipped.
void PreviousLink(const HelpLines& lines, int lineCount, int& cursorLine, int& cursorColumn);

}  // namespace cua
