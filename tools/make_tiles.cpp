// make_tiles OUT_DIR LEGEND TILE_FILE...: the tile art into CGA.DAT, EGA.DAT and VGA.DAT.
#include <iostream>
#include <string>
#include <vector>

#include "memory_image.h"
#include "tile_image.h"
#include "tile_source.h"

namespace {

// Any mode other than the CGA and EGA screens falls through to VGA.DAT, so a mode added to kModes
// would overwrite that file unless it gets a name here.
const char* FileName(datasrc::Mode mode) {
    if (mode == kCgaScreen) return "CGA.DAT";
    if (mode == kEgaScreen) return "EGA.DAT";
    return "VGA.DAT";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: make_tiles OUT_DIR LEGEND TILE_FILE...\n";
        return 2;
    }
    try {
        const auto legend = datasrc::ReadLegend(argv[2]);
        std::vector<datasrc::TileArt> tiles;
        // All files fill the one list, so the check for undrawn tiles has to wait until the last
        // is read; a negative code marks a gap.
        for (int i = 3; i < argc; ++i) datasrc::ReadTileFile(argv[i], tiles);
        for (int code = 0; code < datasrc::kTileCount; ++code)
            if (tiles[static_cast<std::size_t>(code)].code < 0)
                throw std::runtime_error("tile " + std::to_string(code) + " is not drawn");
        // Each mode's file is written before the next mode is encoded, so an error in a later mode
        // leaves the earlier files already replaced.
        for (auto mode : datasrc::kModes) {
            std::vector<std::uint8_t> bytes;
            for (const auto& art : tiles) {
                datasrc::TilePixels px{};
                for (int y = 0; y < datasrc::kTileSize; ++y)
                    for (int x = 0; x < datasrc::kTileSize; ++x)
                        px[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                            datasrc::PixelIn(legend, art, mode, x, y);
                // Checked on the colours of each mode in turn, since the legend is applied per
                // mode.
                if (art.code == 0)
                    for (const auto& row : px)
                        for (int c : row)
                            if (c != 0) throw std::runtime_error("tile 0, the empty cell, must be black");
                const auto image = datasrc::EncodeTile(mode, px);
                // List order becomes file order: make_icons looks for tile n at n * kTileSlot.
                bytes.insert(bytes.end(), image.begin(), image.end());
            }
            datasrc::WriteMemoryImage(std::string(argv[1]) + "/" + FileName(mode), bytes);
        }
    } catch (const std::exception& e) {
        std::cerr << "make_tiles: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
