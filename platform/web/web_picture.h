// The picture's colour numbers as the canvas's RGBA bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render.h"

namespace platform {

void ToRgba(const Picture& picture, std::vector<std::uint8_t>& rgba);

}  // namespace platform
