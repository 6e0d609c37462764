/*
 * Runs one pass of a check box inside a dialog loop driven by NextField, which picks the field and
 * the mode. A pending mouse event is hit-tested first, then the box is drawn, and with the focus
 * it loops over WaitInput until a key or a click elsewhere ends it. Mouse, redraw and cursor state
 * is shared with the dialog code through TS.
 */
#include "cua/check_box.h"

#include <array>

#include "cua/argument_error.h"
#include "cua/colours_boxes.h"
#include "cua/dialog.h"
#include "cua/help_box.h"
#include "cua/toolkit_state.h"

namespace cua {

namespace {

// The mark for value 0 and value 1 of each style.
const std::array<std::array<std::string, 2>, 5> kMarks = {{
    {"[ ]", "[X]"},
    {"[ OFF ]", "[ ON  ]"},
    {"[ NO  ]", "[ YES ]"},
    {"[ ]", "[\xFB]"},
    {"[ ]", "[\xFE]"},
}};

bool LabelFirst(int style) { return style == kOffOnMark || style == kNoYesMark; }

struct Layout {
    int mark_column, label_column, cursor_column, right;
};

// With x 10 and a five-letter label, an OFF/ON mark fills columns 16 to 22 and right is 22; a
// cross mark sits at 10 to 12, its label at 14 to 18, and right is 18.
Layout LayOut(int x, int style, const std::string& label) {
    const int length = static_cast<int>(label.size());
    const int markWidth = LabelFirst(style) ? 7 : 3;
    if (LabelFirst(style)) return {x + length + 1, x, x + length + 3, x + length + markWidth};
    return {x, x + 4, x + 1, x + length + markWidth};
}

bool Inside(const Layout& at, int x, int y) {
    return TS.MouseRow == y && TS.MouseColumn >= x && TS.MouseColumn <= at.right;
}

}  // namespace

void CheckBox(std::string& key, int x, int y, int& value, int style, const std::string& label,
              const std::string& helpCode, int markFg, int labelFg, int bg, int& mode) {
    const Layout at = LayOut(x, style, label);
    if (TS.MouseEvent != kNoMouseEvent) {
        if (!Inside(at, x, y)) return;
        mode = kFocusMode;
        // Ends NextField's round over the fields, since this one has taken the event.
        TS.ReturnField = 0;
    }
    if (TS.RedrawAll == 1) mode = kDrawMode;
    if (TS.RedrawPending == 1) return;
    // Checked before value and style are used as indexes into kMarks.
    if ((value != 0 && value != 1) || x < 1 || y < 1 || x > TS.ScreenXMax || style < kCrossMark ||
        style > kSquareMark)
        ArgumentError("CheckBox", "Passed data is invalid");

    const auto& marks = kMarks[static_cast<std::size_t>(style)];
    TS.CursorStyle = kUnderlineCursor;
    TS.CursorRow = I16(y);
    std::string input = key;
    for (;;) {
        SelectColours(labelFg, bg);
        PutAt(at.label_column, y, label);
        PutAt(at.mark_column, y, marks[static_cast<std::size_t>(value)]);
        TS.CursorColumn = I16(at.cursor_column);
        if (mode != kFocusMode) break;
        if (TS.MouseEvent != kNoMouseEvent) {
            // The click that brought the focus here counts as a space, so a single click both
            // focuses and toggles.
            if (TS.MouseEvent == kMouseReleased)
                input.assign(1, ' ');  // assign: GCC 12 warns falsely on = " "
            TS.MouseEvent = kNoMouseEvent;
        } else {
            WaitInput(input);
        }
        if (IsHelpKey(input)) WidgetHelp(helpCode, markFg, labelFg, bg);
        if (input == " ") {
            value = 1 - value;
        } else if (!input.empty()) {
            break;
        } else if (!Inside(at, x, y)) {
            // An empty input means a mouse release. Outside the box, the event stays set for
            // NextField to offer to the other fields; inside, the next turn makes it a space.
            break;
        }
    }
    // The loop draws the mark in the label's colour, which shows the focus; leaving restores its
    // own.
    SelectColours(markFg, bg);
    PutAt(at.mark_column, y, marks[static_cast<std::size_t>(value)]);
    key = input;
}

}  // namespace cua
