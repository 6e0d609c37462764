// The choice of the next piece: shape chances, the codes of shape 0, and
// the specials that steer it.
#include <gtest/gtest.h>

#include <array>

#include "core_well_fixture.h"
#include "torveld3/piece.h"
#include "torveld3/tile_codes.h"

namespace torveld3 {
namespace {

using namespace testing;

// Draws pieces in bulk from a fixed seed and compares how often shapes and codes turn up with
// calculated chances, then checks that the active special narrows the choice. ChooseNextPiece
// leaves its result in G.NextPiece, which the tests read after each draw. With 60000 draws the
// spread of a share is at most about 0.002, so the tolerance of 0.006 for shapes is some three
// times that.
constexpr int kDraws = 60000;

// 0.91 x (1/7)(1/(k+1) + ... + 1/7) + 0.09/28 for k <= 6, else 0.09/28.
double ShapeChance(int k) {
    // The sum matches a draw in two steps: n evenly from 1 to 7, then a shape evenly from 0 to n -
    // 1, so shape k needs n > k. For k = 0 it is 2.593, giving 0.337 + 0.003 = 0.340; for k = 7
    // the loop is empty and 0.003 remains.
    double sum = 0;
    for (int n = k + 1; n <= 7; ++n) sum += 1.0 / n;
    return (k <= 6 ? 0.91 / 7 * sum : 0.0) + 0.09 / 28;
}

TEST(ChooseNextPiece, ShapeChancesWithoutSpecial) {
    std::array<int, 28> count{};
    RunInWell([&] {
        SysRandomize(12345);
        G.Level = 1;
        for (int i = 0; i < kDraws; ++i) {
            ChooseNextPiece();
            ++count[static_cast<std::size_t>(G.NextPiece.shape)];
        }
    });
    for (int k = 0; k < 28; ++k)
        EXPECT_NEAR(count[static_cast<std::size_t>(k)] / double(kDraws), ShapeChance(k), 0.006)
            << "shape " << k;
}

TEST(ChooseNextPiece, CodesOfShapeZero) {
    int zero = 0, special = 0, colourRun[3] = {}, plain = 0;
    RunInWell([&] {
        SysRandomize(777);
        G.Level = 1;
        for (int i = 0; i < kDraws; ++i) {
            ChooseNextPiece();
            const int code = G.NextPiece.code;
            if (G.NextPiece.shape != 0) {
                EXPECT_TRUE((code >= kRedBlock && code <= kGreyBlock) || code == kRainbowBlock) << code;
                continue;
            }
            ++zero;
            // The run codes must be consecutive, at most three of them, because the distance from
            // the first one indexes colourRun.
            if (code == kDoubleBlock) ++special;
            else if (code >= kColourRunBlockThrees && code <= kColourRunBlockPairs)
                ++colourRun[code - kColourRunBlockThrees];
            else if (code >= kRedBlock && code <= kGreyBlock) ++plain;
        }
    });
    // The shares are taken of the shape-0 draws, about 20400 of the 60000. Together they make up
    // the whole: 0.10 + 3 x 0.10 + 0.60 = 1.
    EXPECT_NEAR(special / double(zero), 0.10, 0.01);
    for (int c : colourRun) EXPECT_NEAR(c / double(zero), 0.10, 0.01);
    EXPECT_NEAR(plain / double(zero), 0.60, 0.015);
}

struct SpecialCase {
    int special;
    int lowest_shape, highest_shape;
    int lowest_code, highest_code;  // before the code-134 and shape-0 rules
};

TEST(ChooseNextPiece, SpecialsSteerShapeAndCode) {
    const SpecialCase cases[] = {
        {kSmilingFace, 1, 7, kRedBlock, kGreyBlock},
        {kGrimFace, 21, 27, kRedBlock, kGreyBlock},
        {kCoinStack, 0, 27, kPointsItemWorth1, kPointsItemWorth10},
        {kLockedBlock, 0, 27, kLockedBlock, kLockedBlock},
    };
    for (const auto& c : cases) {
        RunInWell([&] {
            SysRandomize(99);
            G.Level = 1;
            G.ActiveSpecial = static_cast<int16_t>(c.special);
            for (int i = 0; i < 3000; ++i) {
                ChooseNextPiece();
                const int s = G.NextPiece.shape, code = G.NextPiece.code;
                EXPECT_GE(s, c.lowest_shape) << c.special;
                EXPECT_LE(s, c.highest_shape) << c.special;
                // Shape 0 picks its code by its own rule and the rainbow block can replace the
                // special's code, so neither is held to the code range. The shape range holds for
                // every draw.
                if (s != 0 && code != kRainbowBlock) {
                    EXPECT_GE(code, c.lowest_code) << c.special;
                    EXPECT_LE(code, c.highest_code) << c.special;
                }
            }
        });
    }
}

TEST(ChooseNextPiece, Special35KeepsTheShapeAnd135GivesCode134) {
    RunInWell([] {
        G.Level = 1;
        // The shape is set once before the loop; each draw must hand on the 5 left by the draw
        // before.
        G.NextPiece = {5, kOrangeBlock};
        G.ActiveSpecial = kTwins;
        for (int i = 0; i < 200; ++i) {
            ChooseNextPiece();
            ASSERT_EQ(G.NextPiece.shape, 5);
        }
        G.ActiveSpecial = kRainbowStar;
        for (int i = 0; i < 200; ++i) {
            ChooseNextPiece();
            if (G.NextPiece.shape != 0) {
                ASSERT_EQ(G.NextPiece.code, kRainbowBlock);
            }
        }
    });
}

}  // namespace
}  // namespace torveld3
