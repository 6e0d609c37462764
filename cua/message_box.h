// Message boxes: a wrapped, centred text in a shadowed box with a row of
// push buttons, and the error box every toolkit routine reports through.
#pragma once

#include <string>

namespace cua {

// x1 = 0 sizes and places the box itself (y1, x2, y2 unread). buttons: one
// label or several separated by "|" (empty with mode 0: "OK"). mode 0 waits
// until a button is chosen, hands its label back in result and restores the
// screen; any other mode only draws and returns with the box on screen.
void DialogBox2(int x1, int y1, int x2, int y2, const std::string& title, const std::string& text,
                const std::string& buttons, std::string& result, const std::string& helpCode, int textFg,
                int frameFg, int bg, int& mode);

// An automatically placed box with the one button "OK", waiting for it.
void ErrorBox(const std::string& title, const std::string& text, const std::string& helpCode, int textFg,
              int frameFg, int bg);

}  // namespace cua
