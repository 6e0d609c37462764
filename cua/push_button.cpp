/*
 * Carries a push button through one dialog pass: hit test, redraw checks, input, final drawing.
 * The caller's mode decides whether it takes input, but a click on the button or TS.RedrawAll can
 * override it. Clicks and cursor placement travel through the shared state TS.
 */
#include "cua/push_button.h"

#include "cua/argument_error.h"
#include "cua/colours_boxes.h"
#include "cua/dialog.h"
#include "cua/help_box.h"
#include "cua/toolkit_state.h"

namespace cua {

namespace {

void DrawButton(int x, int y, const std::string& label, int edgeFg, int labelFg, int bg) {
    SelectColours(edgeFg, bg);
    PutAt(x, y, "<");
    SelectColours(labelFg, bg);
    PutAt(x + 1, y, label);
    SelectColours(edgeFg, bg);
    PutAt(x + 1 + static_cast<int>(label.size()), y, ">");
}

void DrawLetter(int x, int y, const std::string& letter, int highFg, int bg) {
    SelectColours(highFg, bg);
    PutAt(x + 1, y, letter);
}

}  // namespace

void PushButton(std::string& key, int x, int y, const std::string& label, const std::string& helpCode,
                int normalFg, int highFg, int bg, int& mode) {
    const int length = static_cast<int>(label.size());
    // A click elsewhere returns with key and mode untouched. The edges count as part of the
    // button: "OK" at x = 10 covers columns 10 to 13.
    if (TS.MouseEvent != kNoMouseEvent) {
        if (TS.MouseRow != y || TS.MouseColumn < x || TS.MouseColumn > x + length + 1) return;
        mode = 0;
    }
    if (TS.RedrawAll == 1) mode = 1;
    if (TS.RedrawPending == 1) return;
    if (x < 1 || y < 1 || x > TS.ScreenXMax || label.empty())
        ArgumentError("PushButton", "x or y co-ordinates or button name invalid");

    key = "";
    const std::string letter = label.substr(0, 1);
    if (mode == 0) {
        DrawButton(x, y, label, highFg, normalFg, bg);
        DrawLetter(x, y, letter, highFg, bg);
        SelectColours(normalFg, bg);
        TS.CursorStyle = 1;
        TS.CursorColumn = I16(x + 1);
        TS.CursorRow = I16(y);
        // The click stands in for a key press. Only a release presses the button; any other event
        // leaves key empty. The event is cleared so that it is not handled twice.
        if (TS.MouseEvent != kNoMouseEvent) {
            if (TS.MouseEvent == kMouseReleased) key = " ";
            TS.MouseEvent = kNoMouseEvent;
        } else {
            WaitInput(key);
        }
        if (!helpCode.empty() && IsHelpKey(key)) WidgetHelp(helpCode, normalFg, highFg, bg);
    }
    if (key == " ") {
        DrawButton(x, y, label, highFg, highFg, bg);
    } else {
        // Whatever the mode, a button that was not pressed registers its hot key here.
        Activate(letter, x + 1, y);
        DrawButton(x, y, label, normalFg, normalFg, bg);
        DrawLetter(x, y, letter, highFg, bg);
    }
    SelectColours(normalFg, bg);
}

}  // namespace cua
