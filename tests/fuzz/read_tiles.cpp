// A tile file (CGA.DAT, EGA.DAT or VGA.DAT, as TORVELD_FUZZ_TILE_MODE
// chooses), read as the game sets its graphics mode. A file it takes must
// draw each of its 140 tiles without a failure, and a drawn tile must show
// the colours its bytes give in that mode's packing.
#include <string>

#include "fuzz_reader.h"
#include "platform/harness.h"
#include "platform/sys.h"
#include "torveld3/display.h"
#include "torveld3/state.h"

namespace {

using torveld3::kCellPixels;

constexpr int kTiles = 140;
constexpr int kCellsAcross = 24;  // tile k is drawn in cell (k % 24, k / 24)

// Byte `at` of the loaded block (after the seven-byte header), 0 past its
// announced length.
struct Block {
    const std::uint8_t* data;
    std::size_t size;
    int Byte(std::size_t at) const {
        const std::size_t length = size >= 7 ? (data[5] | (data[6] << 8)) : 0;
        return at < length && 7 + at < size ? data[7 + at] : 0;
    }
};

// Colour of pixel (x, y) of tile `code` as the mode packs it: its rows
// start after the two header words, each padded to a whole byte.
int TilePixel(const Block& b, int code, int x, int y) {
    const std::size_t tile = static_cast<std::size_t>(code) * torveld3::kWordsPerTile * 2 + 4;
    const auto ux = static_cast<std::size_t>(x), uy = static_cast<std::size_t>(y);
    switch (TORVELD_FUZZ_TILE_MODE) {
        case torveld3::kCga:
            return (b.Byte(tile + uy * 4 + ux / 4) >> (6 - 2 * (ux % 4))) & 3;
        case torveld3::kEga: {
            int c = 0;
            for (std::size_t plane = 0; plane < 4; ++plane)
                if (b.Byte(tile + (uy * 4 + plane) * 2 + ux / 8) & (0x80 >> (ux % 8))) c |= 1 << plane;
            return c;
        }
        default:
            return b.Byte(tile + uy * kCellPixels + ux);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* name = TORVELD_FUZZ_TILE_MODE == torveld3::kCga   ? "CGA.DAT"
                       : TORVELD_FUZZ_TILE_MODE == torveld3::kEga ? "EGA.DAT"
                                                                  : "VGA.DAT";
    fuzz::WriteInput(name, fuzz::Text(data, size));
    auto& g = torveld3::G;
    bool loaded = false;
    fuzz::RunReader([&] {
        g.GraphicsMode = TORVELD_FUZZ_TILE_MODE;
        torveld3::SetGraphicsMode();
        loaded = true;
        torveld3::InvalidateScreen();
        for (int code = 0; code < kTiles; ++code)
            torveld3::DrawCell(code, code % kCellsAcross, code / kCellsAcross);
    });
    if (!loaded) {
        fuzz::ExpectStopOneOf({"Bad file mode", "Input past end of file", "Subscript out of range",
                               std::string(name) + ": tile "});
        return 0;
    }
    if (!platform::StopMessage().empty())
        fuzz::Finding("a tile of a file taken failed: " + platform::StopMessage());
    // The first and the last tile, and one the input picks.
    const Block block{data, size};
    for (const int code : {0, kTiles - 1, static_cast<int>(size % kTiles)}) {
        const int left = kCellPixels * (code % kCellsAcross), top = kCellPixels * (code / kCellsAcross);
        for (int y = 0; y < kCellPixels; ++y)
            for (int x = 0; x < kCellPixels; ++x)
                if (platform::PixelAt(left + x, top + y) != TilePixel(block, code, x, y))
                    fuzz::Finding("tile " + std::to_string(code) + " shows another colour at (" +
                                  std::to_string(x) + ", " + std::to_string(y) + ")");
    }
    return 0;
}
