// The colours each graphics mode shows, as 8-bit RGB, for the contact sheets.
#pragma once

#include <array>
#include <cstdint>

#include "standard_colours.h"
#include "tile_source.h"

namespace datasrc {

using Rgb = torveld3::colours::Rgb8;
using torveld3::colours::kCgaColours;
using torveld3::colours::kStandardColours;

// Colour n (16..255) as the game programs it: base colour n / 4 - 4 over the levels
// 63, 42, 21, 0 (red slowest), darkened by a fifth of the base per shade n mod 4.
inline std::array<int, 3> GameVgaLevels(int n) {
    constexpr int kLevels[4] = {63, 42, 21, 0};
    const int g = n / 4 - 4, s = n % 4;
    std::array<int, 3> rgb = {kLevels[g / 16], kLevels[(g / 4) % 4], kLevels[g % 4]};
    for (int& c : rgb) {
        float v = static_cast<float>(c);
        const float fifth = v / 5.0f;
        for (int i = 0; i < s; ++i) v -= fifth;
        c = static_cast<int>(v);
    }
    return rgb;
}

inline Rgb ModeRgb(Mode mode, int colour) {
    if (mode == kCgaScreen) return kCgaColours[static_cast<std::size_t>(colour & 3)];
    if (mode == kEgaScreen) return kStandardColours[static_cast<std::size_t>(colour & 15)];
    if (colour < 16) return kStandardColours[static_cast<std::size_t>(colour)];
    auto six = [](int v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); };
    const auto l = GameVgaLevels(colour);
    return {six(l[0]), six(l[1]), six(l[2])};
}

}  // namespace datasrc
