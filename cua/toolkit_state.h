// The one record that every toolkit routine shares: screen settings, box
// characters, the dialog machinery's queues and flags, the mouse and the key
// table. All zero (strings empty) when the program starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/table.h"

namespace cua {

// The values of MouseEvent: what the last look at the mouse buttons found.
enum MouseEvents : std::int16_t {
    kNoMouseEvent = 0,
    kMousePressed = 1,
    kMouseDragged = 2,
    kMouseReleased = 3
};

// The values of ScreenMode.
enum ScreenModes : std::int16_t {
    kTextMode = 0,
    kEgaGraphicsMode = 2,  // 640 x 200
};

// The values of CursorStyle: the text cursor the input loop shows.
enum CursorStyles : std::int16_t {
    kNoCursor = 0,
    kUnderlineCursor = 1,
    kBlockCursor = 2,
};

struct ToolkitState {
    std::string HelpFile;
    std::string HelpKey;
    std::int16_t ScreenMode = kTextMode;

    // Graphics-mode cursors, XOR-ed onto the screen: 8 x 8 pixels, the lowest
    // row lit / all lit. Room for the header and one 8 x 8 image in any packing.
    platform::Table1<std::int16_t, 0, 39> UnderlineCursorImage;
    platform::Table1<std::int16_t, 0, 39> BlockCursorImage;
    std::int16_t CursorStyle = kNoCursor;
    std::int16_t CursorColumn = 0;
    std::int16_t CursorRow = 0;

    std::int16_t ScreenXMax = 0;
    std::int16_t ScreenYMax = 0;

    std::int16_t ClockColumn = 0;  // 0: no clock
    std::int16_t ClockRow = 0;
    std::int16_t ClockFg = 0;
    std::int16_t ClockBg = 0;
    std::string LastTimeShown;

    std::int16_t ScrollColumn = 0;
    std::int16_t ScrollLine = 0;

    // Box characters of the current style (code page 437).
    char TopLeft = 0, TopTee = 0, TopRight = 0, TopLine = 0;
    char LeftSide = 0, LeftTee = 0, MidLine = 0, Cross = 0, MidSide = 0;
    char RightSide = 0, RightTee = 0;
    char BottomLeft = 0, BottomTee = 0, BottomRight = 0, BottomLine = 0;
    char FillChar = 0;

    platform::Table1<std::int16_t, 1, 100> RedrawQueue;
    std::int16_t RedrawCount = 0;
    platform::Table1<std::string, 1, 100> ActivationKey;
    platform::Table1<std::int16_t, 1, 100> ActivationX;
    platform::Table1<std::int16_t, 1, 100> ActivationY;
    std::int16_t ActivationCount = 0;

    std::int16_t RedrawPending = 0;
    std::int16_t RedrawAll = 0;
    std::int16_t RedrawFromFrame = 0;
    std::int16_t QueuedRedrawActive = 0;
    std::int16_t ReturnField = 0;
    std::int16_t LastField = 0;
    std::int16_t Initialised = 0;

    std::int16_t MousePresent = 0;
    std::int16_t MouseColumn = 0;
    std::int16_t MouseRow = 0;
    std::int16_t MouseEvent = kNoMouseEvent;  // kMouseReleased: a click waits to be handled
    std::int16_t LastButtonState = 0;         // kMousePressed or kMouseReleased once a button was seen

    // Key strings exactly as SysInkey returns them.
    std::string KeyEsc, KeyTab, KeyShiftTab, KeyEnter, KeyBackspace, KeyCtrlS, KeyCtrlY;
    std::string KeyHome, KeyEnd, KeyPgUp, KeyPgDn, KeyInsert, KeyDel;
    std::string KeyLeft, KeyRight, KeyUp, KeyDown, KeyCtrlLeft, KeyCtrlRight;
    std::string KeyF1, KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8, KeyF9, KeyF10;
};

// The toolkit's state for the whole run.
extern ToolkitState TS;

// Back to the state at program start (for programs and tests that start over).
void ResetToolkitState();

// Makes the record readable and settable by scripted runs, as "ToolkitState.<field>".
void RegisterToolkitState();

// Stores an int into one of the record's 16-bit fields.
constexpr std::int16_t I16(int v) { return static_cast<std::int16_t>(v); }

// n copies of a box or fill character (none for n <= 0).
inline std::string Repeat(char c, int n) {
    return n > 0 ? std::string(static_cast<std::size_t>(n), c) : std::string();
}

}  // namespace cua
