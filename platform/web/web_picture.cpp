/*
 * Turns pictures of colour numbers into the canvas's RGBA bytes and finds how much of them needs
 * converting. ChangedSince compares two pictures and gives a rectangle; ToRgba converts that
 * rectangle into a buffer the caller keeps from one picture to the next. ArgbToRgbaOrder is for
 * pixels that are already packed colours and reorders their bytes in place.
 */
#include "platform/web/web_picture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

using Bytes = std::array<std::uint8_t, 4>;
constexpr std::size_t kColourNumbers = 256;  // every value of a pixel's byte

// The four bytes of every colour number, so that a pixel is one copy.
std::array<Bytes, kColourNumbers> RgbaOfColours(const Picture& picture) {
    constexpr std::uint8_t kOpaque = 255;
    std::array<Bytes, kColourNumbers> colours;
    colours.fill(Bytes{0, 0, 0, kOpaque});  // a number outside the palette
    for (std::size_t i = 0; i < std::min(picture.palette.size(), colours.size()); ++i) {
        const Rgb c = picture.palette[i];
        colours[i] = Bytes{c.r, c.g, c.b, kOpaque};
    }
    return colours;
}

}  // namespace

ViewRect ChangedSince(const Picture& before, const Picture& after) {
    const int width = after.width, height = after.height;
    // Must come before the rows are compared: the memcmp below reads both pictures with one row
    // length, and a new palette can change the look of pixels whose numbers stayed equal.
    if (before.width != width || before.height != height || before.pixels.size() != after.pixels.size() ||
        before.palette != after.palette) {
        return {0, 0, width, height};
    }
    int left = width, right = -1, top = height, bottom = -1;
    const auto rowLength = static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* was = before.pixels.data() + static_cast<std::size_t>(y) * rowLength;
        const std::uint8_t* is = after.pixels.data() + static_cast<std::size_t>(y) * rowLength;
        if (std::memcmp(was, is, rowLength) == 0) continue;
        top = std::min(top, y);
        bottom = y;
        // The row is known to differ, so both scans stop inside it without a bounds check. With
        // differences at columns 2 and 5, first is 2 and last is 5, a width of 4.
        int first = 0;
        while (was[first] == is[first]) ++first;
        int last = width - 1;
        while (was[last] == is[last]) --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (bottom < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

void ToRgba(const Picture& picture, std::vector<std::uint8_t>& rgba) {
    rgba.clear();
    ToRgba(picture, {0, 0, picture.width, picture.height}, rgba);
}

void ToRgba(const Picture& picture, ViewRect r, std::vector<std::uint8_t>& rgba) {
    const std::size_t size = picture.pixels.size() * sizeof(Bytes);
    if (rgba.size() != size) {
        rgba.resize(size);
        r = {0, 0, picture.width, picture.height};
    }
    const auto colours = RgbaOfColours(picture);
    for (int y = r.y; y < r.y + r.h; ++y) {
        const auto start = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                           static_cast<std::size_t>(r.x);
        const std::uint8_t* in = picture.pixels.data() + start;
        std::uint8_t* out = rgba.data() + start * sizeof(Bytes);
        for (int x = 0; x < r.w; ++x, out += sizeof(Bytes))
            std::memcpy(out, colours[in[x]].data(), sizeof(Bytes));
    }
}

void ArgbToRgbaOrder(std::uint32_t* pixels, int pitch, PixelRect r) {
    static_assert(std::endian::native == std::endian::little, "the canvas's bytes are read in memory order");
    for (int y = r.y0; y < r.y1; ++y) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = r.x0; x < r.x1; ++x) {
            const std::uint32_t p = row[x];
            // Alpha and green stay while red and blue trade places: 0xFF112233 becomes 0xFF332211,
            // which lies in memory as 11 22 33 FF. A second pass over the same pixels would swap
            // them back.
            row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
}

}  // namespace platform
