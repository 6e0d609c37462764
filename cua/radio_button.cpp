/*
 * Runs a group of radio buttons for one dialog pass. It settles the focus from a pending click or
 * redraw request, sizes and draws the box, then loops over clicks and keys until one ends the
 * focus. The selection lives in the caller's variable, and clicks, key codes and the cursor
 * position come from or go to TS.
 */
#include "cua/radio_button.h"

#include <algorithm>

#include "cua/argument_error.h"
#include "cua/colours_boxes.h"
#include "cua/dialog.h"
#include "cua/help_box.h"
#include "cua/toolkit_state.h"
#include "platform/sys.h"

namespace cua {

namespace {

// Items count from 1 and are checked against the span itself, so a count larger than the list is
// caught here.
const std::string& Item(std::span<const std::string> items, int i) {
    if (i < 1 || i > static_cast<int>(items.size())) SysFail("Subscript out of range");
    return items[static_cast<std::size_t>(i - 1)];
}

bool ClickIn(int left, int top, int right, int bottom) {
    return TS.MouseColumn >= left && TS.MouseColumn <= right && TS.MouseRow >= top && TS.MouseRow <= bottom;
}

void Marker(int x1, int row, const char* mark, int fg, int bg) {
    SelectColours(fg, bg);
    PutAt(x1 + 2, row, mark);
}

}  // namespace

void RadioButton(std::string& key, int x1, int y1, int& x2, int& y2, std::span<const std::string> items,
                 int& selected, int count, const std::string& title, const std::string& helpCode,
                 int normalFg, int highFg, int bg, int& mode) {
    if (TS.MouseEvent != kNoMouseEvent) {
        // The test runs before sizing, so x2 and y2 must already hold the values written back by
        // an earlier pass.
        if (!ClickIn(x1, y1, x2, y2)) return;
        mode = 0;
        TS.ReturnField = 0;
    }
    if (TS.RedrawAll == 1) mode = 1;
    if (TS.RedrawPending == 1) return;

    // A title takes two more rows; item i is always on row top + i.
    const int top = title.empty() ? y1 : y1 + 2;
    if (x2 == 0) {
        int longest = 0;
        for (int i = 1; i <= count; ++i) longest = std::max(longest, static_cast<int>(Item(items, i).size()));
        // Seven extra columns hold the frame, blanks and "( ) ". With x1 = 10 and a longest item
        // of 5, text fills columns 16 to 20 and the frame stands at 22.
        x2 = x1 + longest + 7;
    }
    if (y2 == 0) y2 = top + count + 1;
    if (x2 > TS.ScreenXMax || x1 < 1 || top < 1)
        ArgumentError("RadioButton", "x1, y1, x2 or y2 co-ordinates invalid");
    if (y2 - y1 < (title.empty() ? 2 : 4)) ArgumentError("RadioButton", "Box not tall enough");
    if (x2 - x1 < 8) ArgumentError("RadioButton", "Box not wide enough.");

    if (selected == 0) selected = 1;
    std::string k = key;
    SelectColours(highFg, bg);
    if (mode == 1) Box(x1, y1, x2, y2, title, normalFg, highFg, bg);

    const auto width = static_cast<std::size_t>(x2 - x1 - 7);
    // Items that would reach the bottom frame are left out: top = 5, count = 10, y2 = 12 shows 6
    // items, on rows 6 to 11.
    const int visible = top + count >= y2 ? y2 - top - 1 : count;
    SelectColours(normalFg, bg);
    for (int i = 1; i <= visible; ++i) PutAt(x1 + 2, top + i, "( ) " + Item(items, i).substr(0, width));

    for (;;) {
        Marker(x1, top + selected, "(o)", highFg, bg);
        // Without the focus one pass draws the marker and leaves, handing key back unchanged.
        if (mode != 0) break;
        TS.CursorStyle = 1;
        TS.CursorColumn = I16(x1 + 3);
        TS.CursorRow = I16(top + selected);
        if (TS.MouseEvent != kNoMouseEvent) {
            TS.MouseEvent = kNoMouseEvent;
            // The click is this repetition's input: a key that came in with the
            // hit test (the help key that opened a box the click closed) is spent.
            k.clear();
            // Only the rows that show an item can be chosen.
            if (ClickIn(x1 + 1, top + 1, x2 - 1, top + visible)) {
                Marker(x1, top + selected, "( )", normalFg, bg);
                selected = TS.MouseRow - top;
            }
        } else {
            WaitInput(k);
        }
        if (IsHelpKey(k)) WidgetHelp(helpCode, normalFg, highFg, bg);
        // The old mark is wiped before selected changes; the next repetition draws the new one.
        Marker(x1, top + selected, "( )", normalFg, bg);
        if (k == TS.KeyUp) {
            if (selected > 1) --selected;
        } else if (k == TS.KeyDown) {
            if (selected < visible) ++selected;
        } else if (k.empty()) {
            // An empty key means a mouse action. Inside the box the loop goes on; outside it the
            // focus ends with an empty key.
            if (!ClickIn(x1, y1, x2, y2)) break;
        } else {
            break;
        }
    }
    Marker(x1, top + selected, "(o)", normalFg, bg);
    key = k;
}

}  // namespace cua
