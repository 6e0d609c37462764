// The dialog machinery: focus movement and redraw passes between the fields
// of a caller's dialog loop, waiting for input, hot keys and the pointer.
//
// A dialog loop: key = "", field = 0, mode = 1, Redraw(-2); then each pass
// runs the widget of the current field (field 0 draws the background), may
// translate keys, and calls NextField(key, field, n, mode). Modes: 0 the
// widget has the focus, 1 draw only, -1 hit test for a pending click.
#pragma once

#include <string>

namespace cua {

// Chooses the next field and mode after a pass: hit-test pass for a pending
// click or hot key, full redraw pass, one queued redraw, or Tab / Shift+Tab.
void NextField(std::string& key, int& field, int n, int& mode);

// Waits for a key or a mouse click (then key is ""), showing the cursor of
// CursorStyle, the pointer and the clock meanwhile.
void WaitInput(std::string& key);

// -1 redraw fields 1..n, -2 field 0 and then 1..n, 0 cancel all requests,
// any other value queues that field.
void Redraw(int request);

// Binds key (upper-cased) to the text cell at column x, row y, so that it
// acts as a click there; an empty key empties the whole table.
void Activate(const std::string& key, int x, int y);

// 1 shows, 0 hides the mouse pointer, when a mouse is present.
void MousePointer(int on);

// Puts back the screen saved under a box (page 3). The clock on it is older
// than the one last shown, so the next wait writes the time again.
void RestoreSavedScreen();

// True when key is the toolkit's help key (never for an empty key).
bool IsHelpKey(const std::string& key);

// Down and Right become Tab, Up and Left Shift+Tab, for dialogs whose fields
// take no arrow keys of their own.
void ArrowsAsTabs(std::string& key);

}  // namespace cua
