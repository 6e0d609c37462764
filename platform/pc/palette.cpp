#include "platform/pc/palette.h"

#include <algorithm>

#include "tools/standard_colours.h"

namespace platform {

namespace {

// The shared table's colours in the machine's own type.
template <std::size_t N>
constexpr std::array<Rgb, N> MachineColours(const std::array<torveld3::colours::Rgb8, N>& table) {
    std::array<Rgb, N> colours{};
    for (std::size_t i = 0; i < N; ++i) colours[i] = {table[i].r, table[i].g, table[i].b};
    return colours;
}

constexpr std::array<Rgb, 4> kCgaColours = MachineColours(torveld3::colours::kCgaColours);

}  // namespace

const std::array<Rgb, 16> kStandardColours = MachineColours(torveld3::colours::kStandardColours);

std::array<Rgb, 256> DefaultVga6BitTable() {
    std::array<Rgb, 256> t{};
    for (int i = 0; i < 16; ++i) {
        const Rgb c = kStandardColours[static_cast<std::size_t>(i)];
        t[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(c.r * 63 / 255),
                                          static_cast<std::uint8_t>(c.g * 63 / 255),
                                          static_cast<std::uint8_t>(c.b * 63 / 255)};
    }
    constexpr std::uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) t[static_cast<std::size_t>(16 + i)] = {kGreys[i], kGreys[i], kGreys[i]};
    // Nine blocks of 24 hues: three brightnesses, each at three saturations.
    // Each block walks blue, magenta, red, yellow, green, cyan and back on a
    // ladder of five levels from the block's floor to its top.
    constexpr std::uint8_t kLadders[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    // Ladder steps of red, green and blue for the 24 hues.
    constexpr int kHues[24][3] = {
        {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
        {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
        {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
    };
    for (int b = 0; b < 9; ++b) {
        for (int h = 0; h < 24; ++h) {
            t[static_cast<std::size_t>(32 + b * 24 + h)] = {
                kLadders[b][kHues[h][0]], kLadders[b][kHues[h][1]], kLadders[b][kHues[h][2]]};
        }
    }
    return t;  // 248..255 stay black
}

Rgb EgaColour(int value) {
    // Bits 0..2 are the strong blue, green and red; bits 3..5 the weak ones.
    const auto level = [value](int strong, int weak) {
        return static_cast<std::uint8_t>(((value >> strong) & 1) * 0xAA + ((value >> weak) & 1) * 0x55);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

std::array<Rgb, 256> StartPalette(int mode) {
    std::array<Rgb, 256> p{};
    switch (ModeFacts(mode).start_colours) {
        case StartColours::kVga: {
            const auto t = DefaultVga6BitTable();
            for (std::size_t i = 0; i < 256; ++i)
                p[i] = {Show6Bit(t[i].r), Show6Bit(t[i].g), Show6Bit(t[i].b)};
            break;
        }
        case StartColours::kCga:
            std::copy(kCgaColours.begin(), kCgaColours.end(), p.begin());
            break;
        case StartColours::kStandard:
            std::copy(kStandardColours.begin(), kStandardColours.end(), p.begin());
            break;
    }
    return p;
}

}  // namespace platform
