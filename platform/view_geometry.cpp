/*
 * Fits a centred 4:3 rectangle into the output and maps output points back through it to the
 * virtual screen, by plain arithmetic with no state kept between calls.
 */
#include "platform/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

ViewRect PlacePicture(int output_w, int output_h) {
    ViewRect r;
    // The tighter side decides: 1920 x 1080 gives w = 1440, h = 1080, x = 240; 800 x 1000 gives w
    // = 800, h = 600, y = 200.
    r.w = std::min(output_w, static_cast<int>(std::lround(output_h * 4.0 / 3.0)));
    r.h = std::min(output_h, static_cast<int>(std::lround(r.w * 3.0 / 4.0)));
    r.x = (output_w - r.w) / 2;
    r.y = (output_h - r.h) / 2;
    return r;
}

ViewRect InitialWindowSize(int scale) {
    constexpr int kUnitW = 320, kUnitH = 240;
    constexpr int kDefaultScale = 3;
    const int n = scale > 0 ? scale : kDefaultScale;
    return {0, 0, n * kUnitW, n * kUnitH};
}

VirtualPoint OutputToVirtual(const ViewRect& view, double output_x, double output_y, int virtual_w,
                             int virtual_h) {
    if (view.w <= 0 || view.h <= 0) return {};
    const double u = (output_x - view.x) / view.w;
    const double v = (output_y - view.y) / view.h;
    // Points in the borders land on the nearest edge, so the result is always a valid index.
    return {std::clamp(static_cast<int>(std::floor(u * virtual_w)), 0, virtual_w - 1),
            std::clamp(static_cast<int>(std::floor(v * virtual_h)), 0, virtual_h - 1)};
}

}  // namespace platform
