// The mouse driver's functions as the toolkit uses them (the function in AX
// is one of SysMouseFunction, platform/sys.h).
#pragma once

namespace cua {

// One driver call: the four registers go in and come back as the driver left them.
void MouseDriver(int& ax, int& bx, int& cx, int& dx);

// kMouseReset: resets the driver; kMouseInstalled when one is installed.
int MouseReset();
// kMouseShowPointer and kMouseHidePointer.
void MouseShow();
void MouseHide();
// kMousePositionAndButtons: the pointer position in pixels.
void MousePosition(int& x, int& y);
// kMouseButtonPresses, kMouseButtonReleases and kMousePositionAndButtons for one button:
// presses and releases counted since the last query, and whether it is held
// down now.
void MouseLeftButton(int& presses, int& releases, int& down);
void MouseRightButton(int& presses, int& releases, int& down);
// kMouseHorizontalLimits and kMouseVerticalLimits: keeps the pointer inside
// the text rectangle.
void MouseWindow(int x1, int y1, int x2, int y2);

}  // namespace cua
