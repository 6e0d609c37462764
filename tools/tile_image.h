// One tile as an image in its graphics mode's layout: two little-endian words (width in
// bits or pixels, height), then the rows. Tiles lie in their files at 180-byte intervals.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "pixel_packing.h"
#include "platform/screen_modes.h"
#include "tile_source.h"

namespace datasrc {

constexpr std::size_t kTileSlot = 180;

// How the tile files of `mode` pack their pixels: as the mode packs images.
inline const torveld3::packing::PixelPacking& PackingOf(Mode mode) {
    return *platform::ModeFacts(mode).packing;
}

using TilePixels = std::array<std::array<int, kTileSize>, kTileSize>;  // [y][x] colour numbers

namespace detail {

// Where pixel x of a row lies in its packing: the byte of the row's plane
// and the shift of its bits in that byte (the leftmost pixel in the top bits).
struct BitsAt {
    int byte, shift;
};
constexpr BitsAt PixelBits(const torveld3::packing::PixelPacking& p, int x) {
    const int perByte = 8 / p.bits_per_pixel;
    return {x / perByte, 8 - p.bits_per_pixel * (x % perByte + 1)};
}

}  // namespace detail

inline std::vector<std::uint8_t> EncodeTile(Mode mode, const TilePixels& px) {
    const torveld3::packing::PixelPacking& p = PackingOf(mode);
    std::vector<std::uint8_t> out;
    auto word = [&](int w) {
        out.push_back(static_cast<std::uint8_t>(w & 0xFF));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
    };
    const int n = kTileSize, rowBytes = torveld3::packing::RowBytes(p, n);
    const int mask = (1 << p.bits_per_pixel) - 1;
    word(p.header_scale * n);
    word(n);
    for (const auto& row : px)
        for (int plane = 0; plane < p.planes; ++plane) {
            std::vector<int> bytes(static_cast<std::size_t>(rowBytes), 0);
            for (int x = 0; x < n; ++x) {
                const int c = row[static_cast<std::size_t>(x)];
                const int bits = p.planes > 1 ? (c >> plane) & 1 : c & mask;
                const detail::BitsAt at = detail::PixelBits(p, x);
                bytes[static_cast<std::size_t>(at.byte)] |= bits << at.shift;
            }
            for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
        }
    if (out.size() > kTileSlot) throw std::runtime_error("a tile image is longer than its slot");
    out.resize(kTileSlot, 0);
    return out;
}

// The inverse of EncodeTile for a tile starting at `at`; throws on a wrong header.
inline TilePixels DecodeTile(Mode mode, const std::vector<std::uint8_t>& data, std::size_t at) {
    const torveld3::packing::PixelPacking& p = PackingOf(mode);
    if (at + kTileSlot > data.size()) throw std::runtime_error("tile data too short");
    auto byte = [&](int i) { return static_cast<int>(data[at + static_cast<std::size_t>(i)]); };
    const int w = byte(0) | byte(1) << 8, h = byte(2) | byte(3) << 8;
    const int n = kTileSize, rowBytes = torveld3::packing::RowBytes(p, n);
    const int mask = (1 << p.bits_per_pixel) - 1;
    if (w != p.header_scale * n || h != n) throw std::runtime_error("tile header does not match the mode");
    TilePixels px{};
    for (int y = 0; y < n; ++y)
        for (int plane = 0; plane < p.planes; ++plane)
            for (int x = 0; x < n; ++x) {
                const detail::BitsAt bits = detail::PixelBits(p, x);
                const int v = (byte(4 + (y * p.planes + plane) * rowBytes + bits.byte) >> bits.shift) & mask;
                px[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] |= p.planes > 1 ? v << plane : v;
            }
    return px;
}

}  // namespace datasrc
