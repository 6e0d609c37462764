// The hypertext help viewer: a topic of the help file in a shadowed box with
// scroll bars, a block cursor and links to other topics.
#pragma once

#include <string>

#include "cua/help_file.h"
#include "cua/help_lines.h"

namespace cua {

// Shows the topic helpCode of the toolkit's help file and lets the user move
// through it and follow links until a key or a click outside closes it.
// x1 > 0 makes the box and colours given here win over the topic line's;
// an empty title gives "HELP: " and the topic code. helpCode ends up naming
// the last topic shown. Widgets call HelpBox(0, 0, 0, 0, "", code, colours).
void HelpBox(int x1, int y1, int x2, int y2, const std::string& title, std::string& helpCode, int textFg,
             int frameFg, int bg);

// Help on a widget's topic in the topic's own box; unlike HelpBox it leaves
// the widget's code as it is, whatever links were followed.
void WidgetHelp(const std::string& helpCode, int textFg, int frameFg, int bg);

// Draws the display lines around the cursor (cursorColumn, cursorLine) that
// fit in the window and places the toolkit's cursor there; textWidth is the
// text's width and lineCount the number of display lines. Sets ScrollColumn and ScrollLine.
void DrawTextWindow(int left, int top, int right, int bottom, const HelpLines& lines, int cursorColumn,
                    int cursorLine, int textWidth, int lineCount, int textFg, int linkFg, int bg);

}  // namespace cua
