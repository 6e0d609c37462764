#include "platform/web/web_picture.h"

#include <algorithm>

namespace platform {

void ToRgba(const Picture& picture, std::vector<std::uint8_t>& rgba) {
    constexpr std::uint8_t kOpaque = 255;
    rgba.resize(picture.pixels.size() * 4);
    std::size_t o = 0;
    for (const std::uint8_t p : picture.pixels) {
        const Rgb c = p < picture.palette.size() ? picture.palette[p] : Rgb{};
        rgba[o++] = c.r;
        rgba[o++] = c.g;
        rgba[o++] = c.b;
        rgba[o++] = kOpaque;
    }
}

ChangedRect ChangedSince(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                         int width, int height) {
    if (before.size() != after.size()) return {0, 0, width, height};
    int left = width, right = -1, top = height, bottom = -1;
    const auto row_bytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * row_bytes;
        if (std::equal(before.begin() + start, before.begin() + start + row_bytes, after.begin() + start))
            continue;
        top = std::min(top, y);
        bottom = y;
        for (int x = 0; x < width; ++x) {
            const std::size_t p = start + static_cast<std::size_t>(x) * 4;
            if (!std::equal(before.begin() + p, before.begin() + p + 4, after.begin() + p)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (bottom < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace platform
