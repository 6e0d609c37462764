// Where the picture goes in the window: 4:3 whatever the mode's pixel
// count, fitted to the window or at an integer scale.
#pragma once

namespace platform {

struct ViewRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ViewRect&) const = default;
};

// The picture at integer scale N: each pixel N output pixels wide and a
// whole number of pixels tall, as near 4:3 overall as whole numbers allow.
ViewRect ScaledSize(int picture_w, int picture_h, int scale);

// Scale 0 fits the largest 4:3 rectangle into the output. Scale N uses the
// largest integer scale up to N that fits, and fits the picture only when
// not even scale 1 does. Centred either way.
ViewRect PlacePicture(int output_w, int output_h, int picture_w, int picture_h, int scale);

// The window to open: for scale N the game's 320 x 200 picture at that
// scale, otherwise a 4:3 window three times that picture's width.
ViewRect InitialWindowSize(int scale);

// A point of the output (its pixels) as a point of the mouse driver's
// virtual screen, clamped to it.
struct VirtualPoint {
    int x = 0, y = 0;
};
VirtualPoint OutputToVirtual(const ViewRect& view, double output_x, double output_y, int virtual_w,
                             int virtual_h);

}  // namespace platform
