// The picture's place in the window and the mouse on the virtual screen.
#include <gtest/gtest.h>

#include "platform/view_geometry.h"

namespace platform {
namespace {

TEST(ViewGeometry, FitsTheLargestCentredFourThirdsRectangle) {
    struct Case {
        int out_w, out_h, pic_w, pic_h;
        ViewRect expected;
    };
    const Case cases[] = {
        {960, 720, 320, 200, {0, 0, 960, 720}},
        {960, 720, 720, 400, {0, 0, 960, 720}},
        {1920, 1080, 320, 200, {240, 0, 1440, 1080}},  // wide: bars left and right
        {800, 1000, 640, 200, {0, 200, 800, 600}},     // tall: bars above and below
        {0, 0, 320, 200, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlacePicture(c.out_w, c.out_h, c.pic_w, c.pic_h, 0), c.expected)
            << c.out_w << "x" << c.out_h;
    }
}

// Whole output pixels per picture pixel, as near 4:3 as whole numbers allow.
TEST(ViewGeometry, IntegerScaleUsesWholePixels) {
    struct Case {
        int pic_w, pic_h, scale;
        int w, h;
    };
    const Case cases[] = {
        {320, 200, 1, 320, 200},   {320, 200, 3, 960, 800},   {320, 200, 5, 1600, 1200},
        {640, 200, 2, 1280, 1000}, {720, 400, 3, 2160, 1600},
    };
    for (const Case& c : cases) {
        const ViewRect r = ScaledSize(c.pic_w, c.pic_h, c.scale);
        EXPECT_EQ(r.w, c.w) << c.pic_w << "x" << c.pic_h << " at " << c.scale;
        EXPECT_EQ(r.h, c.h) << c.pic_w << "x" << c.pic_h << " at " << c.scale;
    }
}

TEST(ViewGeometry, IntegerScaleStepsDownToFitThenFits) {
    // The text screen does not fit the game's window at 3: it takes 1.
    EXPECT_EQ(PlacePicture(960, 800, 720, 400, 3), (ViewRect{120, 200, 720, 400}));
    EXPECT_EQ(PlacePicture(960, 800, 320, 200, 3), (ViewRect{0, 0, 960, 800}));
    // Too small for scale 1: fitted.
    EXPECT_EQ(PlacePicture(400, 300, 720, 400, 2), (ViewRect{0, 0, 400, 300}));
}

TEST(ViewGeometry, OutputPointsMapToTheVirtualScreen) {
    const ViewRect view{240, 0, 1440, 1080};
    struct Case {
        double x, y;
        int vx, vy;
    };
    const Case cases[] = {
        {240, 0, 0, 0},         {240 + 1440 / 2.0, 540, 320, 100}, {1679.9, 1079.9, 639, 199},
        {0, 0, 0, 0},  // on the bar: clamped
        {1900, 2000, 639, 199},
    };
    for (const Case& c : cases) {
        const VirtualPoint p = OutputToVirtual(view, c.x, c.y, 640, 200);
        EXPECT_EQ(p.x, c.vx) << c.x;
        EXPECT_EQ(p.y, c.vy) << c.y;
    }
}

}  // namespace
}  // namespace platform
