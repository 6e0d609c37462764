// The colours of the display adapters as they start after a mode set.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc/machine.h"
#include "platform/screen_modes.h"

namespace platform {

// The highest colour number of a mode (3, 15 or 255); colour numbers are
// masked with it and inverted by XOR with it.
inline int HighestColour(int mode) { return ModeFacts(mode).highest_colour; }

// The 16 colours of the text screen and the 16-colour modes.
extern const std::array<Rgb, 16> kStandardColours;
// The start table of the 256-colour mode, as 6-bit values.
std::array<Rgb, 256> DefaultVga6BitTable();
// A 6-bit adapter value as shown on an 8-bit display.
constexpr std::uint8_t Show6Bit(int v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); }
// Colours shown in `mode` right after it is set.
std::array<Rgb, 256> StartPalette(int mode);
// The colour an EGA palette register value 0..63 (rgbRGB) shows.
Rgb EgaColour(int value);

}  // namespace platform
