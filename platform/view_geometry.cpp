#include "platform/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

ViewRect ScaledSize(int picture_w, int picture_h, int scale) {
    const int n = std::max(scale, 1);
    // The pixel height that makes the picture 4:3 when each pixel is n wide.
    const double pixel_height = n * (picture_w * 3.0 / 4.0) / std::max(picture_h, 1);
    const int v = std::max(1, static_cast<int>(std::lround(pixel_height)));
    return {0, 0, n * picture_w, v * picture_h};
}

ViewRect PlacePicture(int output_w, int output_h, int picture_w, int picture_h, int scale) {
    ViewRect r;
    bool placed = false;
    for (int n = scale; n >= 1 && !placed; --n) {
        r = ScaledSize(picture_w, picture_h, n);
        placed = r.w <= output_w && r.h <= output_h;
    }
    if (!placed) {
        r.w = std::min(output_w, static_cast<int>(std::lround(output_h * 4.0 / 3.0)));
        r.h = std::min(output_h, static_cast<int>(std::lround(r.w * 3.0 / 4.0)));
    }
    r.x = (output_w - r.w) / 2;
    r.y = (output_h - r.h) / 2;
    return r;
}

ViewRect InitialWindowSize(int scale) {
    if (scale > 0) return ScaledSize(320, 200, scale);
    return {0, 0, 960, 720};
}

VirtualPoint OutputToVirtual(const ViewRect& view, double output_x, double output_y, int virtual_w,
                             int virtual_h) {
    if (view.w <= 0 || view.h <= 0) return {};
    const double u = (output_x - view.x) / view.w;
    const double v = (output_y - view.y) / view.h;
    return {std::clamp(static_cast<int>(std::floor(u * virtual_w)), 0, virtual_w - 1),
            std::clamp(static_cast<int>(std::floor(v * virtual_h)), 0, virtual_h - 1)};
}

}  // namespace platform
