// SHAPES.DAT as built, read back byte by byte and compared with data/shapes.txt, and the
// properties of the set the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "../../tools/shape_source.h"

namespace {

using Cells = std::set<std::pair<int, int>>;  // (dx, dy)

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShapeFile : public ::testing::Test {
protected:
    void SetUp() override {
        bytes_ = ReadFile(TORVELD_GAME_DIR "/SHAPES.DAT");
        art_ = datasrc::ReadShapeArt(TORVELD_SOURCE_DIR "/data/shapes.txt");
    }
    // Shapes(s, r, dx, dy) as the game reads it from the file.
    int Value(int s, int r, int dx, int dy) const {
        const std::size_t k = static_cast<std::size_t>(s + 51 * (r + 4 * (dx + 4 * dy)));
        return static_cast<std::int16_t>(bytes_[7 + 2 * k] | bytes_[8 + 2 * k] << 8);
    }
    Cells CellsOf(int s, int r) const {
        Cells cells;
        for (int dx = 0; dx < 4; ++dx)
            for (int dy = 0; dy < 4; ++dy)
                if (Value(s, r, dx, dy) != 0) cells.insert({dx, dy});
        return cells;
    }
    std::vector<std::uint8_t> bytes_;
    std::vector<datasrc::ShapeArt> art_;
};

// The cells moved so that the smallest dx and dy are 0.
Cells Normalised(const Cells& cells) {
    int minX = 4, minY = 4;
    for (auto [x, y] : cells) minX = std::min(minX, x), minY = std::min(minY, y);
    Cells out;
    for (auto [x, y] : cells) out.insert({x - minX, y - minY});
    return out;
}

// A quarter turn anticlockwise on screen (x to the right, y downwards): right goes to top.
Cells QuarterTurn(const Cells& cells) {
    Cells out;
    for (auto [x, y] : cells) out.insert({y, -x + 3});
    return Normalised(out);
}

std::pair<double, double> Centre(const Cells& cells) {
    int minX = 4, minY = 4, maxX = -1, maxY = -1;
    for (auto [x, y] : cells) {
        minX = std::min(minX, x), minY = std::min(minY, y);
        maxX = std::max(maxX, x), maxY = std::max(maxY, y);
    }
    return {(minX + maxX) / 2.0, (minY + maxY) / 2.0};
}

TEST_F(ShapeFile, IsAMemoryImageOfTheWholeTable) {
    ASSERT_EQ(bytes_.size(), 7u + 6528u);
    EXPECT_EQ(bytes_[0], 0xFD);
    EXPECT_EQ(bytes_[5] | bytes_[6] << 8, 6528);
}

TEST_F(ShapeFile, HoldsTheDrawnShapesAndNothingElse) {
    for (int s = 0; s < 51; ++s)
        for (int r = 0; r < 4; ++r)
            for (int dx = 0; dx < 4; ++dx)
                for (int dy = 0; dy < 4; ++dy) {
                    const int want = s < 28 ? art_[static_cast<std::size_t>(s)].cells[r][dy][dx] : 0;
                    ASSERT_EQ(Value(s, r, dx, dy), want)
                        << "shape " << s << " rotation " << r << " dx " << dx << " dy " << dy;
                }
}

TEST_F(ShapeFile, ShapeZeroHoldsTheColourRunAnchorInEveryRotation) {
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Value(0, r, 1, 1), 1) << "rotation " << r;
}

TEST_F(ShapeFile, EachRotationIsAQuarterTurnOfThePreviousWithoutJumping) {
    for (int s = 0; s < 28; ++s)
        for (int r = 0; r < 4; ++r) {
            const Cells from = CellsOf(s, r), to = CellsOf(s, (r + 1) % 4);
            ASSERT_FALSE(from.empty()) << "shape " << s;
            EXPECT_EQ(Normalised(to), QuarterTurn(from)) << "shape " << s << " rotation " << r;
            // Turning keeps the piece where it was: its middle moves by half a cell at most.
            const auto [fx, fy] = Centre(from);
            const auto [tx, ty] = Centre(to);
            EXPECT_LE(std::abs(fx - tx), 0.5) << "shape " << s << " rotation " << r;
            EXPECT_LE(std::abs(fy - ty), 0.5) << "shape " << s << " rotation " << r;
        }
}

TEST_F(ShapeFile, TheCommonestShapesAreTheSmallest) {
    // Shapes 0..6 come in falling order of frequency; none may be larger than a rarer one.
    for (int s = 1; s <= 6; ++s) EXPECT_LE(CellsOf(s - 1, 0).size(), CellsOf(s, 0).size()) << "shape " << s;
    EXPECT_EQ(CellsOf(0, 0).size(), 1u);
}

TEST_F(ShapeFile, NoTwoShapesAreTheSame) {
    std::set<Cells> seen;
    for (int s = 0; s < 28; ++s) {
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(seen.count(Normalised(CellsOf(s, r))), 0u) << "shape " << s << " repeats one before it";
        for (int r = 0; r < 4; ++r) seen.insert(Normalised(CellsOf(s, r)));
    }
}

}  // namespace
