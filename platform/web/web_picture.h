// The picture's colour numbers as the canvas's RGBA bytes, and which part
// of it changed since the picture before.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/render.h"
#include "platform/present/scaler.h"
#include "platform/present/view_rect.h"

namespace platform {

// The smallest rectangle holding every pixel in which two pictures differ:
// all of `after` when `before` has another size or palette, empty (w = 0)
// when nothing changed.
ViewRect ChangedSince(const Picture& before, const Picture& after);

// The whole picture as RGBA.
void ToRgba(const Picture& picture, std::vector<std::uint8_t>& rgba);
// Only the rectangle `r` of it, into `rgba`, which already holds the rest
// of the picture as RGBA; when `rgba` has another size, all of it.
void ToRgba(const Picture& picture, ViewRect r, std::vector<std::uint8_t>& rgba);

// The rectangle `r` of packed 0xAARRGGBB pixels (`pitch` a row) turned in
// place into the canvas's byte order: red, green, blue, alpha in memory.
void ArgbToRgbaOrder(std::uint32_t* pixels, int pitch, PixelRect r);

}  // namespace platform
