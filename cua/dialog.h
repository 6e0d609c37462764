// The dialog machinery: focus movement and redraw passes between the fields
// of a caller's dialog loop, waiting for input, hot keys and the pointer.
//
// A dialog loop: key = "", field = 0, mode = kDrawMode,
// Redraw(kRedrawFrameAndFields); then each pass runs the widget of the current
// field (field 0 draws the background), may translate keys, and calls
// NextField(key, field, n, mode).
#pragma once

#include <string>

namespace cua {

// The mode in which a widget runs.
enum FieldModes : int {
    kHitTestMode = -1,  // examines a pending click and draws nothing unless it is on the widget
    kFocusMode = 0,     // has the focus: draws itself highlighted, waits for input
    kDrawMode = 1,      // draws only, in a redraw pass
};

// The requests of Redraw other than a field's number.
enum RedrawRequests : int {
    kCancelRedraws = 0,
    kRedrawFields = -1,          // fields 1..n
    kRedrawFrameAndFields = -2,  // field 0, then 1..n
};

// Chooses the next field and mode after a pass: hit-test pass for a pending
// click or hot key, full redraw pass, one queued redraw, or Tab / Shift+Tab.
void NextField(std::string& key, int& field, int n, int& mode);

// Waits for a key or a mouse click (then key is ""), showing the cursor of
// CursorStyle, the pointer and the clock meanwhile.
void WaitInput(std::string& key);

// One of RedrawRequests, or the number of a field to queue.
void Redraw(int request);

// Binds key (upper-cased) to the text cell at column x, row y, so that it
// acts as a click there; an empty key empties the whole table.
void Activate(const std::string& key, int x, int y);

// The arguments of MousePointer.
enum PointerStates : int {
    kHidePointer = 0,
    kShowPointer = 1,
};

// kShowPointer shows, kHidePointer hides the mouse pointer, when a mouse is
// present.
void MousePointer(int on);

// The text screen's pages as the toolkit uses them: the one shown, and the
// copy of it saved before a box is drawn over it.
inline constexpr int kShownPage = 0;
inline constexpr int kSavedScreenPage = 3;

// Puts back the screen saved under a box (kSavedScreenPage). The clock on it is older
// than the one last shown, so the next wait writes the time again.
void RestoreSavedScreen();

// True when key is the toolkit's help key (never for an empty key).
bool IsHelpKey(const std::string& key);

// Down and Right become Tab, Up and Left Shift+Tab, for dialogs whose fields
// take no arrow keys of their own.
void ArrowsAsTabs(std::string& key);

}  // namespace cua
