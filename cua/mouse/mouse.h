// The mouse driver's functions as the toolkit uses them (driver function
// numbers in AX, as the DOS mouse interface defines them).
#pragma once

namespace cua {

// One driver call: the four registers go in and come back as the driver left them.
void MouseDriver(int& ax, int& bx, int& cx, int& dx);

// Function 0: resets the driver; -1 when one is installed.
int MouseReset();
// Functions 1 and 2: show and hide the pointer.
void MouseShow();
void MouseHide();
// Function 3: the pointer position in pixels.
void MousePosition(int& x, int& y);
// Functions 5, 6 and 3 for one button: presses and releases counted since the
// last query, and whether it is held down now.
void MouseLeftButton(int& presses, int& releases, int& down);
void MouseRightButton(int& presses, int& releases, int& down);
// Functions 7 and 8: keeps the pointer inside the text rectangle.
void MouseWindow(int x1, int y1, int x2, int y2);

}  // namespace cua
