// The colours of the text screen and the graphics modes' start palettes, as
// 8-bit RGB: one table for the platform's screen and for the generators'
// pictures (contact sheets, icons), so that they cannot drift apart.
#pragma once

#include <array>
#include <cstdint>

namespace torveld3::colours {

struct Rgb8 {
    std::uint8_t r, g, b;
};

// The 16 colours of the text screen and the 16-colour modes.
inline constexpr std::array<Rgb8, 16> kStandardColours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The four colours of the 4-colour mode, palette 1 at high intensity: black,
// light cyan, light magenta and white of the standard colours.
inline constexpr std::array<Rgb8, 4> kCgaColours = {
    {kStandardColours[0], kStandardColours[11], kStandardColours[13], kStandardColours[15]}};

}  // namespace torveld3::colours
