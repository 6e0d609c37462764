// One tile as an image in its graphics mode's layout: two little-endian words (width in
// bits or pixels, height), then the rows. Tiles lie in their files at 180-byte intervals.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tile_source.h"

namespace datasrc {

constexpr std::size_t kTileSlot = 180;

using TilePixels = std::array<std::array<int, kTileSize>, kTileSize>;  // [y][x] colour numbers

inline std::vector<std::uint8_t> EncodeTile(Mode mode, const TilePixels& px) {
    std::vector<std::uint8_t> out;
    auto word = [&](int w) {
        out.push_back(static_cast<std::uint8_t>(w & 0xFF));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
    };
    const int n = kTileSize;
    switch (mode) {
        case Mode::kCga:  // 2 bits a pixel, leftmost in the top bits, rows padded to a byte
            word(2 * n);
            word(n);
            for (int y = 0; y < n; ++y)
                for (int x0 = 0; x0 < n; x0 += 4) {
                    int byte = 0;
                    for (int i = 0; i < 4; ++i) byte |= (x0 + i < n ? px[y][x0 + i] & 3 : 0) << (6 - 2 * i);
                    out.push_back(static_cast<std::uint8_t>(byte));
                }
            break;
        case Mode::kEga:  // each row as four plane rows (blue, green, red, intensity), bit 7 leftmost
            word(n);
            word(n);
            for (int y = 0; y < n; ++y)
                for (int plane = 0; plane < 4; ++plane)
                    for (int x0 = 0; x0 < n; x0 += 8) {
                        int byte = 0;
                        for (int i = 0; i < 8 && x0 + i < n; ++i)
                            byte |= ((px[y][x0 + i] >> plane) & 1) << (7 - i);
                        out.push_back(static_cast<std::uint8_t>(byte));
                    }
            break;
        case Mode::kVga:  // a byte a pixel
            word(8 * n);
            word(n);
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) out.push_back(static_cast<std::uint8_t>(px[y][x]));
            break;
    }
    if (out.size() > kTileSlot) throw std::runtime_error("a tile image is longer than its slot");
    out.resize(kTileSlot, 0);
    return out;
}

// The inverse of EncodeTile for a tile starting at `at`; throws on a wrong header.
inline TilePixels DecodeTile(Mode mode, const std::vector<std::uint8_t>& data, std::size_t at) {
    if (at + kTileSlot > data.size()) throw std::runtime_error("tile data too short");
    auto byte = [&](std::size_t i) { return static_cast<int>(data[at + i]); };
    const int w = byte(0) | byte(1) << 8, h = byte(2) | byte(3) << 8;
    const int n = kTileSize;
    const int wantW = mode == Mode::kCga ? 2 * n : mode == Mode::kEga ? n : 8 * n;
    if (w != wantW || h != n) throw std::runtime_error("tile header does not match the mode");
    TilePixels px{};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const auto uy = static_cast<std::size_t>(y), ux = static_cast<std::size_t>(x);
            switch (mode) {
                case Mode::kCga:
                    px[uy][ux] = (byte(4 + 4 * uy + ux / 4) >> (6 - 2 * (x % 4))) & 3;
                    break;
                case Mode::kEga:
                    for (std::size_t plane = 0; plane < 4; ++plane)
                        px[uy][ux] |= ((byte(4 + 8 * uy + 2 * plane + ux / 8) >> (7 - x % 8)) & 1) << plane;
                    break;
                case Mode::kVga:
                    px[uy][ux] = byte(4 + 13 * uy + ux);
                    break;
            }
        }
    return px;
}

}  // namespace datasrc
