// Colours, framed boxes, shadowed boxes, the dialog frame and the clock place.
#pragma once

#include <string>

namespace cua {

// The sixteen colours of the text screen.
enum TextColours : int {
    kBlack = 0,
    kBlue = 1,
    kGreen = 2,
    kCyan = 3,
    kRed = 4,
    kMagenta = 5,
    kBrown = 6,
    kLightGrey = 7,
    kDarkGrey = 8,
    kLightBlue = 9,
    kLightGreen = 10,
    kLightCyan = 11,
    kLightRed = 12,
    kLightMagenta = 13,
    kYellow = 14,
    kWhite = 15,
};

// Colours for the next output. On the graphics screen only a foreground
// exists: black becomes light green (magenta on light green) and is written
// back into fg.
void SetColours(int& fg, int bg);
// The same for colours that need not come back.
void SelectColours(int fg, int bg);

// A frame from column x1, row y1 to column x2, row y2 with a blank inside
// and, when the title is not empty, the title centred on the second row over
// a separator. textFg is not used.
void Box(int x1, int y1, int x2, int y2, const std::string& title, int textFg, int frameFg, int bg);

// Box filled with FillChar and darkened shadow two columns to the right and
// one row below, left out when it would not fit on the screen.
void ShadowBox(int x1, int y1, int x2, int y2, const std::string& title, int textFg, int frameFg, int bg);

// A shadowed box with a separator and a help line along the bottom; leaves
// textFg on bg selected.
void DialogFrame(int x1, int y1, int x2, int y2, const std::string& title, const std::string& helpLine,
                 int textFg, int frameFg, int bg);

// Where and in which colours WaitInput shows the time of day; column 0: no clock.
void SetClock(int column, int row, int spare1, int fg, int spare2, int bg);

// Writes text at column, row (the text cursor keeps its visibility).
void PutAt(int column, int row, const std::string& text);

}  // namespace cua
