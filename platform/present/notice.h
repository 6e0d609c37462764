// A notice: one short line the window shows over the picture for a moment
// (the volume, a pause, a screenshot saved, a damaged settings file). It is
// drawn into the window's pixels after scaling, so the game's picture, its
// screenshots and its recordings never hold it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/present/scaled_frame.h"

namespace platform {

// The notice's pixels: light text in the PC's 8 x 16 font, at a whole size
// that grows with the output (twice from 800 lines up), on a dark box with a
// light edge, centred near the bottom of an output of outputW x outputH. A
// line too long for the output is cut, "..." at its end.
struct NoticeLayout {
    std::string shown;  // the code page 437 characters drawn
    int glyph_scale = 1;
    PixelRect box;  // in the output; empty when the output is too small
};
NoticeLayout LayNotice(std::string_view utf8, int outputW, int outputH);

// Draws the laid-out notice's box into `box` (the box's top left pixel,
// `pitch` pixels a row, packed 0xAARRGGBB), every pixel of it.
void DrawNotice(const NoticeLayout& notice, std::uint32_t* box, int pitch);

}  // namespace platform
