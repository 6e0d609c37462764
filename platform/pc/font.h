// The code page 437 glyphs, generated at build time from the system's
// console fonts. Each glyph is its rows from the top, bit 7 the leftmost
// pixel: 8x16 for the text screen, 8x8 for text in graphics modes.
#pragma once

#include <cstdint>

namespace platform {

extern const std::uint8_t kFont8x16[256][16];
extern const std::uint8_t kFont8x8[256][8];

}  // namespace platform
