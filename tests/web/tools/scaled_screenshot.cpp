// For the page's test of its picture at every pixel density: how many
// pixels of a screenshot differ from the native scaler's picture.
//
//   scaled_screenshot PICTURE.rgba WIDTH HEIGHT SCREENSHOT.png X Y W H
//
// PICTURE.rgba is the game's picture at its own size (RGBA bytes); the
// native scaler scales it by the window's sharp rule to W x H, and that is
// compared with the screenshot's rectangle at X, Y. Prints the count of
// differing pixels; ends with 1 when the files cannot be read.
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "platform/present/scaler.h"

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "scaled_screenshot: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 9) return Fail("usage: PICTURE.rgba WIDTH HEIGHT SCREENSHOT.png X Y W H");
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    const int x = std::atoi(argv[5]), y = std::atoi(argv[6]), w = std::atoi(argv[7]), h = std::atoi(argv[8]);
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> rgba{std::istreambuf_iterator<char>(in), {}};
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return Fail("the picture is not WIDTH x HEIGHT RGBA bytes");

    // The picture as colour numbers, as the program renders it.
    std::map<std::uint32_t, std::uint8_t> numbers;
    std::array<std::uint32_t, 256> colours{};
    std::vector<std::uint8_t> pixels(rgba.size() / 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t c = 0xFF000000u | std::uint32_t{rgba[4 * i]} << 16 |
                                std::uint32_t{rgba[4 * i + 1]} << 8 | rgba[4 * i + 2];
        auto it = numbers.find(c);
        if (it == numbers.end()) {
            if (numbers.size() == colours.size()) return Fail("the picture has more than 256 colours");
            it = numbers.emplace(c, static_cast<std::uint8_t>(numbers.size())).first;
            colours[it->second] = c;
        }
        pixels[i] = it->second;
    }
    platform::Scaler scaler;
    scaler.Configure(width, height, w, h, platform::ScaleFilter::kSharp);
    std::vector<std::uint32_t> scaled(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    scaler.Draw(pixels.data(), colours, {0, 0, w, h}, scaled.data(), w);

    png_image shot{};
    shot.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&shot, argv[4])) return Fail(shot.message);
    shot.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> screen(PNG_IMAGE_SIZE(shot));
    if (!png_image_finish_read(&shot, nullptr, screen.data(), 0, nullptr)) return Fail(shot.message);
    const int shotW = static_cast<int>(shot.width), shotH = static_cast<int>(shot.height);
    if (x < 0 || y < 0 || x + w > shotW || y + h > shotH)
        return Fail("the rectangle lies outside the screenshot");

    long differing = 0;
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const std::uint32_t want = scaled[static_cast<std::size_t>(row) * w + column];
            const unsigned char* have = &screen[(static_cast<std::size_t>(y + row) * shotW + x + column) * 4];
            if (have[0] != ((want >> 16) & 0xFF) || have[1] != ((want >> 8) & 0xFF) ||
                have[2] != (want & 0xFF))
                ++differing;
        }
    }
    std::printf("%ld\n", differing);
    return 0;
}
