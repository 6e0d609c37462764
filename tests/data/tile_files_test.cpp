// CGA.DAT, EGA.DAT and VGA.DAT as built, decoded here from their bytes and compared with the
// tile art, and the checks that make each set readable for a player.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../../tools/palettes.h"
#include "../../tools/tile_source.h"

namespace {

using datasrc::Mode;
using Pixels = std::array<std::array<int, 13>, 13>;  // [y][x]

// One file under test: width_word is the value each of its tiles must carry in the first two
// header bytes.
struct ModeCase {
    Mode mode;
    const char* file;
    int width_word;
};
// GoogleTest finds this overload through the type's namespace and uses it to print the parameter
// in failure messages.
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.file << " (mode " << static_cast<int>(c.mode) << ", width word " << c.width_word << ")";
}
// For tiles 13 pixels wide the width word is 13 * 2 = 26 in CGA and 13 * 8 = 104 in VGA, the bits
// of a row; in EGA it is 13, the bits of a row in one plane.
const ModeCase kCases[] = {
    {kCgaScreen, "CGA.DAT", 26}, {kEgaScreen, "EGA.DAT", 13}, {kVgaScreen, "VGA.DAT", 104}};

// A file that can't be opened gives an empty vector, which the size checks in the tests then
// report.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const datasrc::Legend& Legend() {
    static const datasrc::Legend legend = datasrc::ReadLegend(TORVELD_SOURCE_DIR "/data/tiles/legend.txt");
    return legend;
}

const std::vector<datasrc::TileArt>& Art() {
    static const std::vector<datasrc::TileArt> art = [] {
        std::vector<datasrc::TileArt> tiles;
        // The order of the names matters: tiles are appended file after file, and the pixel test
        // expects the tile at index n to have code n.
        for (const char* name : {"blocks", "creatures", "items", "points", "text"})
            datasrc::ReadTileFile(std::string(TORVELD_SOURCE_DIR "/data/tiles/") + name + ".txt", tiles);
        return tiles;
    }();
    return art;
}

class TileFile : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override { bytes_ = ReadFile(std::string(TORVELD_GAME_DIR "/") + GetParam().file); }

    // Skips the 7-byte file header and then 180 bytes per tile: byte 4 of tile 2 is at 7 + 360 + 4
    // = 371. The index is not checked, so each test first asserts the size of the file.
    int Byte(int code, int offset) const { return bytes_[static_cast<std::size_t>(7 + 180 * code + offset)]; }

    // Tile `code` read straight from the file in its mode's layout.
    Pixels Decoded(int code) const {
        // Must start at zero, because the EGA branch builds each pixel by OR-ing in one bit per
        // plane.
        Pixels px{};
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x) {
                int& p = px[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                switch (GetParam().mode) {
                    case kCgaScreen:
                        // Four pixels share a byte, the leftmost in the top bits: x = 5 is in the
                        // row's second byte, shifted right by 4.
                        p = (Byte(code, 4 + 4 * y + x / 4) >> (2 * (3 - x % 4))) & 3;
                        break;
                    case kEgaScreen:
                        // Each row holds 2 bytes for plane 0, then 2 for plane 1 and so on. For x
                        // = 9, y = 1, plane 2 the offset is 4 + 8 + 4 + 1 = 17 and the shift is 6;
                        // a set bit adds 4 to the colour.
                        for (int plane = 0; plane < 4; ++plane)
                            p |= ((Byte(code, 4 + 8 * y + 2 * plane + x / 8) >> (7 - x % 8)) & 1) << plane;
                        break;
                    case kVgaScreen:
                        p = Byte(code, 4 + 13 * y + x);
                        break;
                    default:
                        // ADD_FAILURE rather than a fatal assertion, since those can only be used
                        // in functions returning void.
                        ADD_FAILURE() << "no tile file is made for screen mode " << GetParam().mode;
                        return px;
                }
            }
        return px;
    }
    int ImageBytes() const {
        // Header plus pixel rows: 56, 108 or 173 bytes, so even the largest image leaves part of
        // the 180-byte slot as padding.
        return GetParam().mode == kCgaScreen   ? 4 + 13 * 4
               : GetParam().mode == kEgaScreen ? 4 + 13 * 8
                                               : 4 + 169;
    }

    std::vector<std::uint8_t> bytes_;
};

TEST_P(TileFile, IsAMemoryImageOf140Slots) {
    ASSERT_EQ(bytes_.size(), 7u + 25200u);
    EXPECT_EQ(bytes_[0], 0xFD);
    // The length is stored low byte first and counts the data without the 7 header bytes: 140 *
    // 180 = 25200.
    EXPECT_EQ(bytes_[5] | bytes_[6] << 8, 25200);
}

TEST_P(TileFile, EveryTileHasItsHeaderAndZeroPadding) {
    ASSERT_EQ(bytes_.size(), 7u + 25200u);
    for (int code = 0; code < 140; ++code) {
        EXPECT_EQ(Byte(code, 0) | Byte(code, 1) << 8, GetParam().width_word) << "tile " << code;
        EXPECT_EQ(Byte(code, 2) | Byte(code, 3) << 8, 13) << "tile " << code;
        for (int i = ImageBytes(); i < 180; ++i)
            ASSERT_EQ(Byte(code, i), 0) << "tile " << code << " byte " << i;
        // The padding bits at the end of each (plane) row are 0 too.
        if (GetParam().mode == kCgaScreen) {
            // A row uses 26 of its 32 bits, which leaves the low 6 bits of the fourth byte.
            for (int y = 0; y < 13; ++y) ASSERT_EQ(Byte(code, 4 + 4 * y + 3) & 0x3F, 0) << "tile " << code;
        }
        if (GetParam().mode == kEgaScreen) {
            // Walks all 52 plane rows; each uses 13 of its 16 bits, leaving the low 3 bits of the
            // second byte.
            for (int row = 0; row < 13 * 4; ++row)
                ASSERT_EQ(Byte(code, 4 + 2 * row + 1) & 0x07, 0) << "tile " << code;
        }
    }
}

TEST_P(TileFile, EveryPixelIsTheArtsColourInThisMode) {
    ASSERT_EQ(bytes_.size(), 7u + 25200u);
    for (int code = 0; code < 140; ++code) {
        const auto& art = Art()[static_cast<std::size_t>(code)];
        ASSERT_EQ(art.code, code);
        const Pixels px = Decoded(code);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(px[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)],
                          datasrc::PixelIn(Legend(), art, GetParam().mode, x, y))
                    << "tile " << code << " pixel (" << x << ", " << y << ")";
    }
}

TEST_P(TileFile, TheEmptyCellIsBlackAndNoOtherTwoTilesLookAlike) {
    ASSERT_EQ(bytes_.size(), 7u + 25200u);
    for (const auto& row : Decoded(0))
        for (int c : row) ASSERT_EQ(c, 0);
    std::map<Pixels, int> seen;
    for (int code = 1; code < 140; ++code) {
        // emplace leaves an existing entry alone, so on a repeat the message names the earlier
        // tile.
        const auto [it, fresh] = seen.emplace(Decoded(code), code);
        // The blank of the texts is as empty as the empty cell; nothing else may repeat a picture.
        if (code != 63) {
            EXPECT_TRUE(fresh) << "tile " << code << " looks like tile " << it->second;
        }
    }
}

TEST_P(TileFile, TheNineBlockColoursDifferInTheirFaces) {
    ASSERT_EQ(bytes_.size(), 7u + 25200u);
    std::map<std::array<int, 2>, int> faces;  // the face colour pair of a checkerboard, or one colour twice
    for (int code = 1; code <= 9; ++code) {
        const Pixels px = Decoded(code);
        // Two neighbouring pixels in the middle of the tile; the pair is ordered, so the same two
        // colours swapped count as a different face.
        const auto [it, fresh] = faces.emplace(std::array<int, 2>{px[6][6], px[6][7]}, code);
        EXPECT_TRUE(fresh) << "block " << code << " has the face of block " << it->second;
    }
}

TEST_P(TileFile, EveryGlyphTileShowsSomething) {
    ASSERT_EQ(bytes_.size(), 7u + 25200u);
    std::vector<int> glyphs = {90, 91, 92, 93, 96, 97, 98, 99, 138, 139};
    for (int c = 64; c <= 89; ++c) glyphs.push_back(c);
    for (int c = 20; c <= 29; ++c) glyphs.push_back(c);
    for (int code : glyphs) {
        int lit = 0;
        for (const auto& row : Decoded(code))
            for (int c : row) lit += c != 0;
        EXPECT_GT(lit, 4) << "tile " << code;
    }
}

// The first three letters of the file name become the test suffix, as the dot is not allowed in a
// test name.
INSTANTIATE_TEST_SUITE_P(Modes, TileFile, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.file, 3); });

// The legend names VGA colours by their levels; the palette the game programs must give them.
TEST(TilePalette, LevelNamesMatchThePaletteTheGameSets) {
    constexpr int kLevel[4] = {0, 21, 42, 63};  // by level digit
    // Row is the level digit, column the shade; shade 0 is the full level, as in kLevel.
    constexpr int kShade[4][4] = {{0, 0, 0, 0}, {21, 16, 12, 8}, {42, 33, 25, 16}, {63, 50, 37, 25}};
    for (int r = 0; r < 4; ++r)
        for (int g = 0; g < 4; ++g)
            for (int b = 0; b < 4; ++b) {
                // Bases count down from the brightest: levels 0, 1, 0 give 48 + 8 + 3 = 59 and are
                // still checked, while red and green both 0 give 60 to 63 and are skipped.
                if (16 * (3 - r) + 4 * (3 - g) + (3 - b) > 59) continue;  // beyond the 60 base colours
                for (int s = 0; s < 4; ++s) {
                    const auto levels = datasrc::GameVgaLevels(datasrc::VgaIndexOfLevels(r, g, b, s));
                    EXPECT_EQ(levels[0], kShade[r][s]) << r << g << b << "." << s << " base " << kLevel[r];
                    EXPECT_EQ(levels[1], kShade[g][s]) << r << g << b << "." << s;
                    EXPECT_EQ(levels[2], kShade[b][s]) << r << g << b << "." << s;
                }
            }
}

}  // namespace
