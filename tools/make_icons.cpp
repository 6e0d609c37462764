// make_icons VGA.DAT OUT_DIR ICON.cpp SIZE...: the program's icon, a small
// heap of the game's own VGA blocks, as OUT_DIR/SIZExSIZE/torveld3.png for
// each SIZE (the desktop's icon sizes and the page's), and as ICON.cpp, the
// 48 x 48 picture compiled into the program for its window (48 must be
// among the sizes). Each size is the tile art enlarged by the
// smallest whole factor that reaches it, then reduced by averaging areas,
// so that the blocks stay crisp.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "memory_image.h"
#include "palettes.h"
#include "png_file.h"
#include "tile_image.h"

namespace {

constexpr int kCells = 3;
// Tile codes of the heap, row by row; 0 stays transparent.
constexpr std::array<std::array<int, kCells>, kCells> kHeap = {{{0, 7, 0}, {1, 7, 7}, {4, 4, 3}}};
constexpr int kArt = kCells * datasrc::kTileSize;
constexpr int kLargestSize = 1024;
constexpr int kWindowIconSize = 48;

struct Image {
    int size = 0;
    std::vector<float> rgba;  // premultiplied by alpha, 0..255
    float* At(int x, int y) { return &rgba[static_cast<std::size_t>((y * size + x) * 4)]; }
};

Image DrawHeap(const std::vector<std::uint8_t>& tiles, int scale) {
    Image art{kArt * scale, {}};
    art.rgba.assign(static_cast<std::size_t>(art.size * art.size * 4), 0.0f);
    for (int row = 0; row < kCells; ++row)
        for (int column = 0; column < kCells; ++column) {
            const int code = kHeap[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (code == 0) continue;
            const auto px =
                datasrc::DecodeTile(kVgaScreen, tiles, datasrc::kTileSlot * static_cast<std::size_t>(code));
            for (int y = 0; y < datasrc::kTileSize * scale; ++y)
                for (int x = 0; x < datasrc::kTileSize * scale; ++x) {
                    const auto c = datasrc::ModeRgb(
                        kVgaScreen,
                        px[static_cast<std::size_t>(y / scale)][static_cast<std::size_t>(x / scale)]);
                    float* out = art.At((column * datasrc::kTileSize * scale) + x,
                                        (row * datasrc::kTileSize * scale) + y);
                    out[0] = c.r;
                    out[1] = c.g;
                    out[2] = c.b;
                    out[3] = 255.0f;
                }
        }
    return art;
}

// How much of source pixel s falls into target pixel t, as a share of t,
// when n source pixels become m target pixels.
double Overlap(int s, int t, int n, int m) {
    const double ratio = static_cast<double>(n) / m;
    const double from = std::max<double>(s, t * ratio);
    const double to = std::min<double>(s + 1, (t + 1) * ratio);
    return std::max(0.0, to - from) / ratio;
}

Image Reduce(Image& big, int size) {
    Image out{size, {}};
    out.rgba.assign(static_cast<std::size_t>(size * size * 4), 0.0f);
    const double ratio = static_cast<double>(big.size) / size;
    for (int ty = 0; ty < size; ++ty)
        for (int tx = 0; tx < size; ++tx) {
            float* o = out.At(tx, ty);
            const int sy0 = static_cast<int>(ty * ratio), sy1 = static_cast<int>(std::ceil((ty + 1) * ratio));
            const int sx0 = static_cast<int>(tx * ratio), sx1 = static_cast<int>(std::ceil((tx + 1) * ratio));
            for (int sy = sy0; sy < std::min(sy1, big.size); ++sy)
                for (int sx = sx0; sx < std::min(sx1, big.size); ++sx) {
                    const auto w =
                        static_cast<float>(Overlap(sy, ty, big.size, size) * Overlap(sx, tx, big.size, size));
                    for (int k = 0; k < 4; ++k) o[k] += w * big.At(sx, sy)[k];
                }
        }
    return out;
}

// 8-bit RGBA, no longer premultiplied.
std::vector<std::uint8_t> Rgba8(Image& image) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < image.size; ++y)
        for (int x = 0; x < image.size; ++x) {
            const float* p = image.At(x, y);
            const float alpha = p[3];
            for (int k = 0; k < 3; ++k) {
                const float v = alpha > 0 ? p[k] * 255.0f / alpha : 0.0f;
                out.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
            }
            out.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(alpha), 0L, 255L)));
        }
    return out;
}

void WriteSource(const std::vector<std::uint8_t>& rgba, const std::string& path) {
    std::ofstream out(path);
    out << "// Made by tools/make_icons from VGA.DAT; do not edit.\n"
        << "#include \"torveld3/window_icon.h\"\n\nnamespace torveld3 {\nnamespace {\n"
        << "const std::uint8_t kPixels[] = {";
    for (std::size_t i = 0; i < rgba.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << int{rgba[i]} << ',';
    out << "\n};\n}  // namespace\n\nplatform::WindowIcon WindowIcon() { return {" << kWindowIconSize
        << ", kPixels}; }\n\n}  // namespace torveld3\n";
    if (!out) throw std::runtime_error(path + ": cannot write");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > kLargestSize) {
            std::cerr << "make_icons: not a size: " << argv[i] << '\n';
            return 2;
        }
        sizes.push_back(size);
    }
    if (std::find(sizes.begin(), sizes.end(), kWindowIconSize) == sizes.end()) {
        std::cerr << "usage: make_icons VGA.DAT OUT_DIR ICON.cpp SIZE... (" << kWindowIconSize
                  << " among the sizes)\n";
        return 2;
    }
    try {
        const auto tiles = datasrc::ReadMemoryImage(argv[1]);
        for (const int size : sizes) {
            Image big = DrawHeap(tiles, (size + kArt - 1) / kArt);
            Image icon = Reduce(big, size);
            const auto rgba = Rgba8(icon);
            const auto dir =
                std::filesystem::path(argv[2]) / (std::to_string(size) + "x" + std::to_string(size));
            std::filesystem::create_directories(dir);
            datasrc::WritePngFile((dir / "torveld3.png").string(), size, size, true, rgba.data());
            if (size == kWindowIconSize) WriteSource(rgba, argv[3]);
        }
    } catch (const std::exception& e) {
        std::cerr << "make_icons: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
