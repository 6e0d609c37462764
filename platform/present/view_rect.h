// A rectangle of pixels: where the picture sits in a window, where the
// window sits on the desktop, the part of a picture that changed.
#pragma once

namespace platform {

struct ViewRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ViewRect&) const = default;
};

}  // namespace platform
