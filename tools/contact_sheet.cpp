// contact_sheet TILE_FILE MODE OUT.png [SCALE [FIRST LAST]]: the tiles of a built tile file
// (CGA.DAT, EGA.DAT or VGA.DAT; MODE cga, ega or vga) enlarged on one sheet, ten to a row,
// tile 10k first in row k, with its number under each tile; by default all of them at scale 3.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "memory_image.h"
#include "palettes.h"
#include "png_file.h"
#include "tile_image.h"

namespace {

// Blank pixels between neighbouring tiles and around the sheet's edge: each cell carries one gap
// after its tile, and the sheet adds one more at the left and top.
constexpr int kGap = 6;
// Extra height per row for the number: it starts 2 pixels below the tile and is 5 high, so 7 of
// the 9 are used.
constexpr int kLabel = 9;
constexpr int kColumns = 10;

// 3 x 5 digits for the tile numbers.
constexpr const char* kDigits[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};

struct Sheet {
    int width, height;
    std::vector<datasrc::Rgb> pixels;
    // Pixels lie row by row from the top left. Nothing is bounds-checked, so callers must stay
    // inside width and height.
    void Set(int x, int y, datasrc::Rgb c) { pixels[static_cast<std::size_t>(y * width + x)] = c; }
};

// `number` must not be negative: a minus sign would index outside kDigits.
void Label(Sheet& sheet, int number, int x, int y) {
    const std::string text = std::to_string(number);
    for (char ch : text) {
        const char* bits = kDigits[ch - '0'];
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 3; ++i)
                if (bits[j * 3 + i] == '1') sheet.Set(x + i, y + j, {0xC0, 0xC0, 0xC0});
        // Three pixels of digit and one blank column.
        x += 4;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The pixels are handed to the PNG writer as plain bytes, so an Rgb must be three bytes
    // without padding.
    static_assert(sizeof(datasrc::Rgb) == 3);
    // argc counts the program's name; 6 is refused because FIRST needs a LAST.
    if (argc != 4 && argc != 5 && argc != 7) {
        std::cerr << "usage: contact_sheet TILE_FILE cga|ega|vga OUT.png [SCALE [FIRST LAST]]\n";
        return 2;
    }
    try {
        const std::string modeName = argv[2];
        const datasrc::Mode mode = modeName == "cga"   ? kCgaScreen
                                   : modeName == "ega" ? kEgaScreen
                                   : modeName == "vga"
                                       ? kVgaScreen
                                       : throw std::runtime_error("mode must be cga, ega or vga");
        const int scale = argc >= 5 ? std::stoi(argv[4]) : 3;
        // Rounded down to the start of its row, so 37 becomes 30 and the first tile lands in
        // column 0.
        const int first = argc == 7 ? std::stoi(argv[5]) / kColumns * kColumns : 0;
        const int last = argc == 7 ? std::stoi(argv[6]) : datasrc::kTileCount - 1;
        if (scale < 1 || scale > 16 || first < 0 || last < first || last >= datasrc::kTileCount)
            throw std::runtime_error("scale 1..16 and tiles 0.." + std::to_string(datasrc::kTileCount - 1) +
                                     " only");
        const int cell = datasrc::kTileSize * scale + kGap, rowHeight = cell + kLabel;
        const auto data = datasrc::ReadMemoryImage(argv[1]);
        // Tiles 30 to 45 give 4 - 3 + 1 = 2 rows; a partly filled last row counts whole.
        const int rows = last / kColumns - first / kColumns + 1;
        Sheet sheet{kColumns * cell + kGap, rows * rowHeight + kGap, {}};
        // This background stays visible in the gaps and in unused cells.
        sheet.pixels.assign(static_cast<std::size_t>(sheet.width * sheet.height), {0x30, 0x30, 0x40});
        for (int code = first; code <= last; ++code) {
            const auto px =
                datasrc::DecodeTile(mode, data, datasrc::kTileSlot * static_cast<std::size_t>(code));
            // With first 30, tile 47 goes to column 7 of row 17 / 10 = 1.
            const int left = kGap + (code % kColumns) * cell,
                      top = kGap + (code - first) / kColumns * rowHeight;
            // Dividing by scale repeats each tile pixel as a square: at scale 3, x 0 to 2 all read
            // column 0.
            for (int y = 0; y < datasrc::kTileSize * scale; ++y)
                for (int x = 0; x < datasrc::kTileSize * scale; ++x)
                    sheet.Set(
                        left + x, top + y,
                        datasrc::ModeRgb(
                            mode,
                            px[static_cast<std::size_t>(y / scale)][static_cast<std::size_t>(x / scale)]));
            Label(sheet, code, left, top + datasrc::kTileSize * scale + 2);
        }
        datasrc::WritePngFile(argv[3], sheet.width, sheet.height, false,
                              reinterpret_cast<const std::uint8_t*>(sheet.pixels.data()));
    } catch (const std::exception& e) {
        std::cerr << "contact_sheet: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
