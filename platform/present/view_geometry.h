// Where the picture goes in the window: 4:3 whatever the mode's pixel
// count, as large as the window allows.
#pragma once

#include "platform/present/view_rect.h"

namespace platform {

// The largest 4:3 rectangle that fits the output, centred: every screen,
// text or graphics, fills it.
ViewRect PlacePicture(int outputW, int outputH);

// With the integer filter: the picture of sourceW x sourceH pixels at the
// largest whole multiple that fits the output, the same in both directions,
// centred; a picture larger than the output gets the 4:3 rectangle.
ViewRect PlaceWholeMultiple(int outputW, int outputH, int sourceW, int sourceH);

// The smallest window: the game's 320 x 200 once, in its 4:3 shape.
inline constexpr int kMinWindowW = 320, kMinWindowH = 240;

// A window's place on the desktop kept inside `usable` (the desktop's area
// less panels): at least the smallest window, at most the usable area, and
// a placed one (`placed`: x and y mean something) moved in wholly.
ViewRect FitWindow(ViewRect window, const ViewRect& usable, bool placed);

// The window to open: for scale N, N times 320 x 240 (the 4:3 shape of the
// game's 320 x 200); otherwise 1067 x 800, where the pictures' 200 and 400
// lines are whole multiples (4 and 2) and the text screens' glyphs come out
// sharpest among the usual sizes.
ViewRect InitialWindowSize(int scale);

// A point of the output (its pixels) as a point of the mouse driver's
// virtual screen, clamped to it.
struct VirtualPoint {
    int x = 0, y = 0;
};
VirtualPoint OutputToVirtual(const ViewRect& view, double outputX, double outputY, int virtualW,
                             int virtualH);

}  // namespace platform
