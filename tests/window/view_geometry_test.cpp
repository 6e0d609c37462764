// The picture's place in the window and the mouse on the virtual screen.
#include <gtest/gtest.h>

#include "platform/present/view_geometry.h"

namespace platform {
namespace {

TEST(ViewGeometry, FitsTheLargestCentredFourThirdsRectangle) {
    struct Case {
        int out_w, out_h;
        ViewRect expected;
    };
    const Case cases[] = {
        {960, 720, {0, 0, 960, 720}},
        {320, 240, {0, 0, 320, 240}},
        {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
        {800, 1000, {0, 200, 800, 600}},     // tall: bars above and below
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlacePicture(c.out_w, c.out_h), c.expected) << c.out_w << "x" << c.out_h;
    }
}

// The integer filter: one whole multiple for both directions, centred,
// following the mode's size; a picture the window cannot hold once gets
// the 4:3 rectangle (shrunk as the other filters shrink it).
TEST(ViewGeometry, IntegerFilterPlacesTheLargestWholeMultiple) {
    struct Case {
        int out_w, out_h, source_w, source_h;
        ViewRect expected;
    };
    const Case cases[] = {
        {960, 720, 320, 200, {0, 60, 960, 600}},
        {960, 720, 720, 400, {120, 160, 720, 400}},
        {1920, 1080, 320, 200, {160, 40, 1600, 1000}},
        {1920, 1080, 720, 400, {240, 140, 1440, 800}},
        {1000, 700, 640, 350, {180, 175, 640, 350}},  // 1.56 x: once
        {640, 480, 720, 400, {0, 0, 640, 480}},       // too large: fitted
        {960, 720, 0, 0, {0, 0, 960, 720}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceWholeMultiple(c.out_w, c.out_h, c.source_w, c.source_h), c.expected)
            << c.out_w << "x" << c.out_h << " showing " << c.source_w << "x" << c.source_h;
    }
}

// A window from the settings or --scale opens whole on the desktop's usable
// part (here 1920 x 1080 less a panel 40 high at the top), at least 320 x 240.
TEST(ViewGeometry, AWindowIsFittedIntoTheUsableDesktop) {
    const ViewRect usable{0, 40, 1920, 1040};
    struct Case {
        const char* what;
        ViewRect wanted;
        bool placed;
        ViewRect expected;
    };
    const Case cases[] = {
        {"inside: as it was", {100, 200, 1067, 800}, true, {100, 200, 1067, 800}},
        {"scale 16 far off", {-1598, -1340, 5120, 3840}, true, {0, 40, 1920, 1040}},
        {"scale 5: title bar under the panel", {160, 0, 1600, 1200}, true, {160, 40, 1600, 1040}},
        {"off the right and bottom", {1800, 1000, 640, 480}, true, {1280, 600, 640, 480}},
        {"shrunk below the smallest", {50, 60, 100, 60}, true, {50, 60, 320, 240}},
        {"centred: only the size", {-1, -1, 5120, 3840}, false, {-1, -1, 1920, 1040}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitWindow(c.wanted, usable, c.placed), c.expected) << c.what;
    // A desktop smaller than the smallest window still gets the smallest.
    EXPECT_EQ(FitWindow({0, 0, 800, 600}, {0, 0, 300, 200}, true), (ViewRect{0, 0, 320, 240}));
}

// --scale N opens N times the 4:3 shape of 320 x 200, which the picture
// then fills whatever the screen; no scale opens a 4:3 window 800 high,
// twice the text screen's 400 lines and four times the game's 200.
TEST(ViewGeometry, ScaleNOpensNTimesThreeHundredTwentyByTwoHundredForty) {
    for (int n = 1; n <= 4; ++n) {
        const ViewRect window = InitialWindowSize(n);
        EXPECT_EQ(window, (ViewRect{0, 0, 320 * n, 240 * n})) << n;
        EXPECT_EQ(PlacePicture(window.w, window.h), window) << n;
    }
    EXPECT_EQ(InitialWindowSize(0), (ViewRect{0, 0, 1067, 800}));
    EXPECT_EQ(PlacePicture(1067, 800), (ViewRect{0, 0, 1067, 800}));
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
