/*
 * Drives the mouse through numbered driver functions. Each request goes to MouseDriver, which
 * sends four registers through SysMouse and overwrites its arguments with the reply. Call discards
 * that reply, while Button, MouseReset and MousePosition read their results from it.
 */
#include "cua/mouse/mouse.h"

#include <cstdint>

#include "platform/sys.h"

namespace cua {

namespace {

void Call(int ax, int bx = 0, int cx = 0, int dx = 0) { MouseDriver(ax, bx, cx, dx); }

// Asks three times. MouseDriver overwrites its arguments, so the registers are loaded anew before
// each call.
void Button(int which, int& presses, int& releases, int& down) {
    int ax = kMouseButtonPresses, bx = which, cx = 0, dx = 0;
    MouseDriver(ax, bx, cx, dx);
    presses = bx;
    ax = kMouseButtonReleases;
    bx = which;
    cx = dx = 0;
    MouseDriver(ax, bx, cx, dx);
    releases = bx;
    ax = kMousePositionAndButtons;
    bx = cx = dx = 0;
    MouseDriver(ax, bx, cx, dx);
    // Bit number which is the button's state: for which = 1 the mask is 2, so bx = 3 gives 1 and
    // bx = 1 gives 0.
    down = (bx & (1 << which)) != 0 ? 1 : 0;
}

}  // namespace

void MouseDriver(int& ax, int& bx, int& cx, int& dx) {
    MouseRegisters in;
    in.ax = static_cast<std::int16_t>(ax);
    in.bx = static_cast<std::int16_t>(bx);
    in.cx = static_cast<std::int16_t>(cx);
    in.dx = static_cast<std::int16_t>(dx);
    const MouseRegisters out = SysMouse(in);
    ax = out.ax;
    bx = out.bx;
    cx = out.cx;
    dx = out.dx;
}

int MouseReset() {
    int ax = kMouseReset, bx = 0, cx = 0, dx = 0;
    MouseDriver(ax, bx, cx, dx);
    return ax;
}

void MouseShow() { Call(kMouseShowPointer); }
void MouseHide() { Call(kMouseHidePointer); }

void MousePosition(int& x, int& y) {
    int ax = kMousePositionAndButtons, bx = 0;
    x = y = 0;
    MouseDriver(ax, bx, x, y);
}

void MouseLeftButton(int& presses, int& releases, int& down) {
    Button(kMouseLeftButton, presses, releases, down);
}
void MouseRightButton(int& presses, int& releases, int& down) {
    Button(kMouseRightButton, presses, releases, down);
}

void MouseWindow(int x1, int y1, int x2, int y2) {
    // Cells count from 1 and are 8 pixels wide: columns 1 to 80 become 0 to 632.
    Call(kMouseHorizontalLimits, 0, 8 * (x1 - 1), 8 * (x2 - 1));
    Call(kMouseVerticalLimits, 0, 8 * (y1 - 1), 8 * (y2 - 1));
}

}  // namespace cua
