/*
 * Computes placements from sizes alone, keeping no state: the picture inside the output, the
 * window on the desktop, and output points mapped back through the picture's rectangle.
 */
#include "platform/present/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

ViewRect PlacePicture(int outputW, int outputH) {
    ViewRect r;
    // Width is limited first and height follows from it, so a tall output works too: 1000 x 1000
    // gives 1000 x 750 at y 125.
    r.w = std::min(outputW, static_cast<int>(std::lround(outputH * 4.0 / 3.0)));
    r.h = std::min(outputH, static_cast<int>(std::lround(r.w * 3.0 / 4.0)));
    r.x = (outputW - r.w) / 2;
    r.y = (outputH - r.h) / 2;
    return r;
}

ViewRect PlaceWholeMultiple(int outputW, int outputH, int sourceW, int sourceH) {
    if (sourceW <= 0 || sourceH <= 0) return PlacePicture(outputW, outputH);
    // The tighter direction decides: 1920 x 1080 with 320 x 200 allows 6 and 5, so 5 gives 1600 x
    // 1000 at (160, 40).
    const int k = std::min(outputW / sourceW, outputH / sourceH);
    if (k < 1) return PlacePicture(outputW, outputH);
    return {(outputW - k * sourceW) / 2, (outputH - k * sourceH) / 2, k * sourceW, k * sourceH};
}

ViewRect FitWindow(ViewRect window, const ViewRect& usable, bool placed) {
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires;
    // on a smaller desktop the minimum size wins.
    window.w = std::clamp(window.w, kMinWindowW, std::max(kMinWindowW, usable.w));
    window.h = std::clamp(window.h, kMinWindowH, std::max(kMinWindowH, usable.h));
    if (placed) {
        // Needs the size settled above; a window wider than the usable area lands on its left
        // edge.
        window.x = std::clamp(window.x, usable.x, std::max(usable.x, usable.x + usable.w - window.w));
        window.y = std::clamp(window.y, usable.y, std::max(usable.y, usable.y + usable.h - window.h));
    }
    return window;
}

ViewRect InitialWindowSize(int scale) {
    constexpr int kUnitW = 320, kUnitH = 240;
    constexpr ViewRect kDefault{0, 0, 1067, 800};
    if (scale <= 0) return kDefault;
    return {0, 0, scale * kUnitW, scale * kUnitH};
}

VirtualPoint OutputToVirtual(const ViewRect& view, double outputX, double outputY, int virtualW,
                             int virtualH) {
    if (view.w <= 0 || view.h <= 0) return {};
    const double u = (outputX - view.x) / view.w;
    const double v = (outputY - view.y) / view.h;
    // The view's right edge maps to virtualW, one past the last column, hence the clamp; virtualW
    // and virtualH must be at least 1.
    return {std::clamp(static_cast<int>(std::floor(u * virtualW)), 0, virtualW - 1),
            std::clamp(static_cast<int>(std::floor(v * virtualH)), 0, virtualH - 1)};
}

}  // namespace platform
