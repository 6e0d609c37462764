// The picture's colour numbers as the canvas's RGBA bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render.h"

namespace platform {

void ToRgba(const Picture& picture, std::vector<std::uint8_t>& rgba);

// The smallest rectangle holding every pixel in which two RGBA pictures of
// width x height differ; all of it when `before` has another size, empty
// (w = 0) when nothing changed.
struct ChangedRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ChangedRect&) const = default;
};
ChangedRect ChangedSince(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                         int width, int height);

}  // namespace platform
