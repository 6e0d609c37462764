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

bool LabelFirst(int style) { return style == 1 || style == 2; }

struct Layout {
    int markColumn, labelColumn, cursorColumn, right;
};

Layout LayOut(int x, int style, const std::string& label) {
    const int length = static_cast<int>(label.size());
    const int m = LabelFirst(style) ? 7 : 3;
    if (LabelFirst(style)) return {x + length + 1, x, x + length + 3, x + length + m};
    return {x, x + 4, x + 1, x + length + m};
}

bool Inside(const Layout& a, int x, int y) {
    return TS.MouseRow == y && TS.MouseColumn >= x && TS.MouseColumn <= a.right;
}

}  // namespace

void CheckBox(std::string& key, int x, int y, int& value, int style, const std::string& label,
              const std::string& helpCode, int markFg, int labelFg, int bg, int& mode) {
    const Layout at = LayOut(x, style, label);
    if (TS.MouseEvent != kNoMouseEvent) {
        if (!Inside(at, x, y)) return;
        mode = 0;
        TS.ReturnField = 0;
    }
    if (TS.RedrawAll == 1) mode = 1;
    if (TS.RedrawPending == 1) return;
    if ((value != 0 && value != 1) || x < 1 || y < 1 || x > TS.ScreenXMax || style < 0 || style > 4)
        ArgumentError("CheckBox", "Passed data is invalid");

    const auto& marks = kMarks[static_cast<std::size_t>(style)];
    TS.CursorStyle = 1;
    TS.CursorRow = I16(y);
    std::string k = key;
    for (;;) {
        SelectColours(labelFg, bg);
        PutAt(at.labelColumn, y, label);
        PutAt(at.markColumn, y, marks[static_cast<std::size_t>(value)]);
        TS.CursorColumn = I16(at.cursorColumn);
        if (mode != 0) break;
        if (TS.MouseEvent != kNoMouseEvent) {
            if (TS.MouseEvent == kMouseReleased) k.assign(1, ' ');  // assign: GCC 12 warns falsely on = " "
            TS.MouseEvent = kNoMouseEvent;
        } else {
            WaitInput(k);
        }
        if (IsHelpKey(k)) WidgetHelp(helpCode, markFg, labelFg, bg);
        if (k == " ") {
            value = 1 - value;
        } else if (!k.empty()) {
            break;
        } else if (!Inside(at, x, y)) {
            break;
        }
    }
    SelectColours(markFg, bg);
    PutAt(at.markColumn, y, marks[static_cast<std::size_t>(value)]);
    key = k;
}

}  // namespace cua
