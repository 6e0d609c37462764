// Malformed tile art must stop the build with a message rather than make a wrong tile.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../../tools/tile_source.h"

namespace {

std::string Rows(const std::string& row, int count = 13) {
    std::string text;
    for (int i = 0; i < count; ++i) text += row + "\n";
    return text;
}

struct BadArt {
    const char* what;
    std::string text;
};

// The case and the first line of its art (the rest is rows of dots).
void PrintTo(const BadArt& c, std::ostream* os) {
    *os << c.what << ": " << ::testing::PrintToString(c.text.substr(0, c.text.find('\n')));
}

class TileSource : public ::testing::TestWithParam<BadArt> {
protected:
    // CTest runs the cases as processes side by side: each writes a file of its own.
    std::string path_ = ::testing::TempDir() + "tile_source_test_" + std::to_string(::getpid()) + ".txt";
    void TearDown() override { std::remove(path_.c_str()); }
};

TEST_P(TileSource, RefusesBadArt) {
    std::ofstream(path_) << GetParam().text;
    const datasrc::Legend legend = datasrc::ReadLegend(TORVELD_SOURCE_DIR "/data/tiles/legend.txt");
    EXPECT_THROW(
        {
            std::vector<datasrc::TileArt> tiles;
            datasrc::ReadTileFile(path_, tiles);
            for (const auto& art : tiles)
                if (art.code >= 0)
                    for (int y = 0; y < 13; ++y)
                        for (int x = 0; x < 13; ++x) datasrc::PixelIn(legend, art, kVgaScreen, x, y);
        },
        std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TileSource,
    ::testing::Values(BadArt{"short row", "tile 1: x\n" + Rows(".............", 12) + "............\n"},
                      BadArt{"too few rows", "tile 1: x\n" + Rows(".............", 12)},
                      BadArt{"unknown colour", "tile 1: x\n" + Rows(".............", 12) + "......Q......\n"},
                      BadArt{"shade without hue", "tile 1: x\n" + Rows("0000000000000")},
                      BadArt{"unknown hue", "tile 1: x\nhue plaid\n" + Rows("1111111111111")},
                      BadArt{"number beyond the set", "tile 140: x\n" + Rows(".............")},
                      BadArt{"drawn twice",
                             "tile 2: x\n" + Rows(".............") + "tile 2: y\n" + Rows(".............")}),
    [](const auto& p) {
        std::string name = p.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
