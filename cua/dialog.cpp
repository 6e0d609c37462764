#include "cua/dialog.h"

#include "cua/argument_error.h"
#include "cua/colours_boxes.h"
#include "cua/mouse/mouse.h"
#include "cua/toolkit_state.h"
#include "general/general.h"
#include "platform/sys.h"

namespace cua {

namespace {

// The text cursor's scan lines: the block cursor fills the cell, the
// underline is its bottom line.
constexpr int kTopScanLine = 0;
constexpr int kBottomScanLine = 7;

int FindActivation(const std::string& upperKey) {
    for (int i = 1; i <= TS.ActivationCount; ++i)
        if (TS.ActivationKey(i) == upperKey) return i;
    return 0;
}

// The graphics-screen cursor, drawn and erased by the same XOR.
void XorCursor() {
    const auto& image = TS.CursorStyle == kBlockCursor ? TS.BlockCursorImage : TS.UnderlineCursorImage;
    SysPutImage(8 * (TS.CursorColumn - 1), 8 * (TS.CursorRow - 1), image.Words(), 0, PutAction::kXor);
}

void ReadPointerCell() {
    int x = 0, y = 0;
    MousePosition(x, y);
    TS.MouseColumn = I16(x / 8 + 1);
    TS.MouseRow = I16(y / 8 + 1);
}

// One look at the mouse buttons; leaves kMouseReleased only for a release.
void PollMouse() {
    MouseShow();
    int lp = 0, lr = 0, ld = 0, rp = 0, rr = 0, rd = 0;
    MouseLeftButton(lp, lr, ld);
    MouseRightButton(rp, rr, rd);
    TS.MouseEvent = kNoMouseEvent;
    if (lp > 0 || rp > 0) {
        TS.MouseEvent = kMousePressed;
        TS.LastButtonState = kMousePressed;
        ReadPointerCell();
    }
    if (TS.LastButtonState == kMousePressed && (ld != 0 || rd != 0)) {
        TS.MouseEvent = kMouseDragged;
        ReadPointerCell();
    }
    if (lr > 0 || rr > 0) {
        TS.MouseEvent = kMouseReleased;
        TS.LastButtonState = kMouseReleased;
    }
    if (TS.MouseEvent != kMouseReleased) TS.MouseEvent = kNoMouseEvent;
    if (TS.MouseEvent == kMouseReleased) {
        TS.ReturnField = 0;
        TS.RedrawCount = 0;
    }
}

void ShowClockIfChanged() {
    const std::string now = SysTime();
    if (now == TS.LastTimeShown) return;
    SysLocate(TS.ClockRow, TS.ClockColumn, /*visible=*/0);
    SysPrint(now, false);
    TS.LastTimeShown = now;
}

}  // namespace

bool IsHelpKey(const std::string& key) { return !key.empty() && key == TS.HelpKey; }

void ArrowsAsTabs(std::string& key) {
    if (key == TS.KeyDown || key == TS.KeyRight) key = TS.KeyTab;
    else if (key == TS.KeyUp || key == TS.KeyLeft) key = TS.KeyShiftTab;
}

void RestoreSavedScreen() {
    SysCopyPage(kSavedScreenPage, kShownPage);
    TS.LastTimeShown.clear();
}

namespace {

// A round over every field is over: back to the field it left, with Tab as
// the key in hand.
void EndRound(std::string& work, int& field, int& mode) {
    field = TS.ReturnField;
    TS.ReturnField = 0;
    mode = kFocusMode;
    work = TS.KeyTab;
}

// A mouse event visits every field in turn (mode -1) so the one under the
// pointer can take it.
void StepMouseRound(std::string& work, int& field, int n, int& mode) {
    if (TS.ReturnField == 0) {
        mode = kHitTestMode;
        TS.ReturnField = I16(field);
        field = 1;
        return;
    }
    ++field;
    if (field > n) {
        TS.MouseEvent = kNoMouseEvent;
        EndRound(work, field, mode);
    }
}

// A full redraw visits every field in turn (mode 1), from the frame (field 0)
// when that was asked for and a field had been reached.
void StepRedrawRound(std::string& work, int& field, int n, int& mode) {
    if (TS.ReturnField == 0) {
        TS.ReturnField = I16(field == 0 ? 1 : field);
        field = TS.RedrawFromFrame == 1 && TS.LastField > 0 ? 0 : 1;
        mode = kDrawMode;
    } else {
        ++field;
    }
    if (field > n) {
        TS.RedrawAll = 0;
        EndRound(work, field, mode);
    }
}

// An activation key acts as a click on the place it was bound to.
void ClickActivation(int i, int& field, int& mode) {
    mode = kDrawMode;
    TS.ReturnField = I16(field);
    field = 1;
    TS.MouseEvent = kMouseReleased;
    TS.MouseColumn = TS.ActivationX(i);
    TS.MouseRow = TS.ActivationY(i);
}

// The next field asked to redraw itself is visited before the dialog goes on
// from the field it is at.
void TakeQueuedRedraw(std::string& work, int& field, int& mode) {
    if (field == 0) {
        TS.ReturnField = 1;
        work = TS.KeyTab;
    } else {
        TS.ReturnField = I16(field);
    }
    field = TS.RedrawQueue(1);
    for (int i = 1; i < TS.RedrawCount; ++i) TS.RedrawQueue(i) = TS.RedrawQueue(i + 1);
    TS.RedrawCount = I16(TS.RedrawCount - 1);
    mode = kDrawMode;
    TS.QueuedRedrawActive = 1;
}

// Tab and Shift+Tab move round the fields; other keys stay with the field.
void StepByKey(std::string& work, int& field, int n, int& mode) {
    if (TS.QueuedRedrawActive == 1) {
        TS.QueuedRedrawActive = 0;
        field = TS.ReturnField;
        mode = kFocusMode;
        work = TS.KeyTab;
    } else if (const int i = FindActivation(general::UpperCase(work)); i > 0) {
        ClickActivation(i, field, mode);
    } else if (work == TS.KeyTab) {
        ++field;
        if (field == n + 1) field = 1;
    } else if (work == TS.KeyShiftTab) {
        --field;
        if (field == 0) field = n;
    }
    if (TS.RedrawCount > 0) TakeQueuedRedraw(work, field, mode);
}

}  // namespace

void NextField(std::string& key, int& field, int n, int& mode) {
    std::string work = key;
    TS.RedrawPending = 0;
    if (mode == kFocusMode || field == 0) TS.LastField = I16(field);
    // The box that reports a missing CUAInit runs its own dialog loop.
    if (TS.Initialised != 1 && !ReportingArgumentError())
        ArgumentError("FATAL", "CUAInit MUST be called in the first line of your program.");

    if (TS.MouseEvent != kNoMouseEvent) {
        StepMouseRound(work, field, n, mode);
    } else if (TS.RedrawAll == 1) {
        StepRedrawRound(work, field, n, mode);
    } else {
        StepByKey(work, field, n, mode);
    }
    key = work;
}

void WaitInput(std::string& key) {
    const bool graphics = TS.ScreenMode != kTextMode;
    if (TS.CursorStyle != kNoCursor) {
        if (graphics) XorCursor();
        else if (TS.CursorStyle == kBlockCursor)
            SysLocate(TS.CursorRow, TS.CursorColumn, /*visible=*/1, kTopScanLine, kBottomScanLine);
        else SysLocate(TS.CursorRow, TS.CursorColumn, /*visible=*/1, kBottomScanLine, kBottomScanLine);
    }
    if (TS.ClockColumn > 0) {
        int fg = TS.ClockFg;
        SetColours(fg, TS.ClockBg);
        TS.ClockFg = I16(fg);
    }
    MousePointer(kShowPointer);
    TS.MouseEvent = kNoMouseEvent;
    do {
        key = SysInkey();
        if (TS.ClockColumn > 0) ShowClockIfChanged();
        if (TS.CursorStyle != kNoCursor) SysLocate(TS.CursorRow, TS.CursorColumn, /*visible=*/1);
        if (key.empty() && TS.MousePresent == 1) PollMouse();
    } while (key.empty() && TS.MouseEvent == kNoMouseEvent);
    MousePointer(kHidePointer);
    if (TS.CursorStyle != kNoCursor) {
        if (graphics) XorCursor();
        else SysLocate(TS.CursorRow, TS.CursorColumn, /*visible=*/0);
    }
}

void Redraw(int request) {
    TS.RedrawPending = 1;
    if (request == kRedrawFields || request == kRedrawFrameAndFields) {
        TS.ReturnField = 0;
        TS.RedrawCount = 0;
        TS.RedrawAll = 1;
        TS.RedrawFromFrame = request == kRedrawFrameAndFields ? 1 : 0;
        TS.MouseEvent = kNoMouseEvent;
    } else if (request == kCancelRedraws) {
        TS.RedrawCount = 0;
        TS.RedrawAll = 0;
        TS.RedrawPending = 0;
    } else {
        TS.ReturnField = 0;
        if (TS.RedrawCount + 1 > 100)
            ArgumentError("Redraw",
                          "Overflow of fields waiting to be redrawn.  Check program for recursive Redraws.");
        TS.RedrawCount = I16(TS.RedrawCount + 1);
        TS.RedrawQueue(TS.RedrawCount) = I16(request);
    }
}

void Activate(const std::string& key, int x, int y) {
    if (key.empty()) {
        TS.ActivationCount = 0;
        return;
    }
    if (x < 1 || x > TS.ScreenXMax || y < 1 || y > TS.ScreenYMax)
        ArgumentError("Activate", "x or y given was invalid.");
    const std::string upper = general::UpperCase(key);
    int i = FindActivation(upper);
    if (i == 0) {
        if (TS.ActivationCount >= 100)
            ArgumentError(
                "Activate",
                "Overflow.  Too many activation keys in this panel.  Check program for recursive Redraws.");
        TS.ActivationCount = I16(TS.ActivationCount + 1);
        i = TS.ActivationCount;
        TS.ActivationKey(i) = upper;
    }
    TS.ActivationX(i) = I16(x);
    TS.ActivationY(i) = I16(y);
}

void MousePointer(int on) {
    if (TS.MousePresent != 1) return;
    if (on == kShowPointer) MouseShow();
    else if (on == kHidePointer) MouseHide();
}

}  // namespace cua
