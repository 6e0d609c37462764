#include "platform/web/web_picture.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

void ToRgba(const Picture& picture, std::vector<std::uint8_t>& rgba) {
    // The four bytes of every colour number first, then one copy a pixel:
    // the first frame is converted before the page shows anything.
    constexpr std::uint8_t kOpaque = 255;
    constexpr std::size_t kColourNumbers = 256;  // every value of a pixel's byte
    using Bytes = std::array<std::uint8_t, 4>;
    std::array<Bytes, kColourNumbers> colours;
    colours.fill(Bytes{0, 0, 0, kOpaque});  // a number outside the palette
    for (std::size_t i = 0; i < std::min(picture.palette.size(), colours.size()); ++i) {
        const Rgb c = picture.palette[i];
        colours[i] = Bytes{c.r, c.g, c.b, kOpaque};
    }
    rgba.resize(picture.pixels.size() * sizeof(Bytes));
    std::uint8_t* out = rgba.data();
    for (const std::uint8_t p : picture.pixels) {
        std::memcpy(out, colours[p].data(), sizeof(Bytes));
        out += sizeof(Bytes);
    }
}

ChangedRect ChangedSince(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                         int width, int height) {
    if (before.size() != after.size()) return {0, 0, width, height};
    int left = width, right = -1, top = height, bottom = -1;
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * rowBytes;
        if (std::equal(before.begin() + start, before.begin() + start + rowBytes, after.begin() + start))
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
