#include "platform/web/web_picture.h"

namespace platform {

void ToRgba(const Picture& picture, std::vector<std::uint8_t>& rgba) {
    constexpr std::uint8_t kOpaque = 255;
    rgba.resize(picture.pixels.size() * 4);
    std::size_t o = 0;
    for (const std::uint8_t p : picture.pixels) {
        const Rgb c = p < picture.palette.size() ? picture.palette[p] : Rgb{};
        rgba[o++] = c.r;
        rgba[o++] = c.g;
        rgba[o++] = c.b;
        rgba[o++] = kOpaque;
    }
}

}  // namespace platform
