// The window's frame brought up to date piece by piece: after any drawing
// it equals a conversion of the whole picture, and an unchanged picture
// redraws nothing.
#include "platform/present/scaled_frame.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/pc/palette.h"

namespace platform {
namespace {

// Feeds changing pictures to ScaledFrame and checks both the output buffer and the rectangles that
// Update returns. Blank makes a picture in colour 0 and DrawRandomly alters it, with fixed seeds
// so that a failure can be repeated. SetOutput comes before the first Update, and the same buffer
// is passed each time because Update redraws only the changed parts. ChangedRegions is also tested
// directly, in source pixels.
Picture Blank(int w, int h) {
    Picture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(static_cast<std::size_t>(w * h), 0);
    p.palette.assign(kStandardColours.begin(), kStandardColours.end());
    return p;
}

// A few boxes and single pixels in random places and colours.
void DrawRandomly(Picture& p, std::mt19937& random) {
    // Both ends of these ranges are included, hence the - 1; colours stay within the 16 of the
    // palette.
    std::uniform_int_distribution<int> x(0, p.width - 1), y(0, p.height - 1), colour(0, 15), size(1, 20);
    // Zero boxes is possible, so some frames have no change at all.
    for (int n = std::uniform_int_distribution<int>(0, 6)(random); n > 0; --n) {
        const int x0 = x(random), y0 = y(random), w = size(random), h = size(random), c = colour(random);
        // Boxes are cut at the edges: one 20 rows high from row 190 of 200 fills only 10.
        for (int yy = y0; yy < std::min(p.height, y0 + h); ++yy)
            for (int xx = x0; xx < std::min(p.width, x0 + w); ++xx)
                p.pixels[static_cast<std::size_t>(yy * p.width + xx)] = static_cast<std::uint8_t>(c);
    }
}

TEST(ScaledFrame, PieceByPieceEqualsAWholeConversion) {
    struct Case {
        int w, h, out_w, out_h;
        ScaleFilter filter;
    };
    // The sizes cover uneven growth (200 to 720 is 3.6 times), shrinking (720 to 320) and each of
    // three filters.
    const Case cases[] = {
        {320, 200, 960, 720, ScaleFilter::kSharp},  {720, 400, 960, 720, ScaleFilter::kSharp},
        {640, 200, 1024, 768, ScaleFilter::kSharp}, {720, 400, 320, 240, ScaleFilter::kSharp},
        {320, 200, 800, 600, ScaleFilter::kLinear}, {320, 200, 700, 525, ScaleFilter::kNearest},
    };
    std::mt19937 random(11);
    for (const Case& c : cases) {
        Picture picture = Blank(c.w, c.h);
        ScaledFrame incremental;
        incremental.SetOutput(c.out_w, c.out_h, c.filter);
        std::vector<std::uint32_t> shown(static_cast<std::size_t>(c.out_w * c.out_h), 0);
        incremental.Update(picture, shown.data(), c.out_w);
        for (int frame = 0; frame < 40; ++frame) {
            DrawRandomly(picture, random);
            incremental.Update(picture, shown.data(), c.out_w);
            // A new ScaledFrame has no earlier picture to compare with, so its one Update converts
            // everything.
            ScaledFrame whole;
            whole.SetOutput(c.out_w, c.out_h, c.filter);
            std::vector<std::uint32_t> expected(shown.size(), 0);
            whole.Update(picture, expected.data(), c.out_w);
            // Stops at the first difference, since a stale pixel in shown could stay there through
            // later frames.
            ASSERT_EQ(shown, expected)
                << c.w << "x" << c.h << " -> " << c.out_w << "x" << c.out_h << " frame " << frame;
        }
    }
}

TEST(ScaledFrame, RedrawsOnlyWhatChanged) {
    Picture picture = Blank(320, 200);
    ScaledFrame frame;
    frame.SetOutput(960, 720, ScaleFilter::kSharp);
    std::vector<std::uint32_t> shown(960 * 720);
    EXPECT_EQ(frame.Update(picture, shown.data(), 960).size(), 1u);  // the first: all of it
    EXPECT_TRUE(frame.Update(picture, shown.data(), 960).empty());

    // One 13 x 13 cell of the game: a rectangle not much larger.
    for (int y = 26; y < 39; ++y)
        for (int x = 13; x < 26; ++x) picture.pixels[static_cast<std::size_t>(y * 320 + x)] = 4;
    const std::vector<PixelRect> drawn = frame.Update(picture, shown.data(), 960);
    int area = 0;
    // x1 and y1 lie just outside the rectangle, so the plain differences give its size.
    for (const PixelRect& r : drawn) area += (r.x1 - r.x0) * (r.y1 - r.y0);
    EXPECT_GT(area, 0);
    // The cell scales to about 39 x 47, some 1800 pixels; the limit of 34560 leaves room for
    // blended edges and coarser rectangles.
    EXPECT_LT(area, 960 * 720 / 20);

    // A colour changed: everything in that colour may have changed.
    picture.palette[4] = Rgb{1, 2, 3};
    // No pixel number changed, only the palette, yet one rectangle for the whole output is
    // expected.
    EXPECT_EQ(frame.Update(picture, shown.data(), 960), (std::vector<PixelRect>{{0, 0, 960, 720}}));
}

TEST(ScaledFrame, ChangedRegionsCoverEveryChangedPixelAndNoMore) {
    std::mt19937 random(5);
    for (int round = 0; round < 50; ++round) {
        Picture before = Blank(320, 200);
        DrawRandomly(before, random);
        // Starting from a copy, the two pictures can differ only where the second drawing fell.
        Picture after = before;
        DrawRandomly(after, random);
        std::vector<bool> covered(after.pixels.size(), false);
        for (const PixelRect& r : ChangedRegions(before, after))
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) covered[static_cast<std::size_t>(y * 320 + x)] = true;
        for (std::size_t i = 0; i < after.pixels.size(); ++i) {
            // A box drawn in the colour already there changes nothing, so only pixels that really
            // differ must be covered.
            ASSERT_TRUE(before.pixels[i] == after.pixels[i] || covered[i]) << "pixel " << i;
        }
    }
    const Picture same = Blank(720, 400);
    EXPECT_TRUE(ChangedRegions(same, same).empty());
}

}  // namespace
}  // namespace platform
