// The picture a program gives its window: square, 8-bit RGBA, row by row.
#pragma once

#include <cstdint>

namespace platform {

struct WindowIcon {
    int size = 0;
    const std::uint8_t* rgba = nullptr;  // size * size * 4 bytes; null: none
};

}  // namespace platform
