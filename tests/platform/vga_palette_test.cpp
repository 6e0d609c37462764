// The 256-colour mode's colours as it starts: after the sixteen standard
// colours a grey ramp, then nine blocks of 24 hues that walk round the colour
// circle, and black at the end.
#include <gtest/gtest.h>

#include <array>

#include "platform/harness.h"
#include "platform/pc/runtime.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"

namespace {

using platform::Rgb;

std::array<Rgb, 256> StartingColours() {
    std::array<Rgb, 256> colours{};
    torveld_test::RunProgram("", [&] {
        SysSetMode(kVgaScreen);
        colours = platform::M().palette;
    });
    return colours;
}

int Differences(const Rgb& a, const Rgb& b) { return (a.r != b.r) + (a.g != b.g) + (a.b != b.b); }

TEST(VgaPalette, GreysThenNineWalksRoundTheHues) {
    const auto c = StartingColours();
    // 16..31: from black to white, each grey lighter than the one before.
    EXPECT_EQ(c[16], (Rgb{0, 0, 0}));
    EXPECT_EQ(c[31], (Rgb{255, 255, 255}));
    for (int i = 16; i <= 31; ++i) {
        EXPECT_TRUE(c[i].r == c[i].g && c[i].g == c[i].b) << i;
        if (i > 16) {
            EXPECT_GT(c[i].r, c[i - 1].r) << i;
        }
    }
    // 32..247: each block starts at blue and passes magenta, red, yellow,
    // green and cyan every four hues; from one hue to the next (and from the
    // last back to the first) exactly one of red, green and blue changes.
    for (int block = 0; block < 9; ++block) {
        const int first = 32 + 24 * block;
        const Rgb blue = c[first];  // blue: red and green at the floor, blue at the top
        const auto floor = blue.r, top = blue.b;
        EXPECT_EQ(blue.g, floor) << block;
        EXPECT_LT(floor, top) << block;
        const Rgb corners[6] = {{floor, floor, top}, {top, floor, top},   {top, floor, floor},
                                {top, top, floor},   {floor, top, floor}, {floor, top, top}};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(c[first + 4 * k], corners[k]) << "block " << block << ", hue " << 4 * k;
        for (int h = 0; h < 24; ++h) {
            const Rgb& here = c[first + h];
            const Rgb& next = c[first + (h + 1) % 24];
            EXPECT_EQ(Differences(here, next), 1) << "block " << block << ", hue " << h;
        }
    }
    // Three brightnesses, each at three saturations: the blocks of one
    // brightness share their top, the first of them full colour (floor 0)
    // and the others paler; the brightest reaches full strength.
    EXPECT_EQ(c[32].b, 255);
    for (int group = 0; group < 3; ++group) {
        const int first = 32 + 72 * group;
        EXPECT_EQ(c[first].r, 0) << "group " << group;
        for (int k = 1; k < 3; ++k) {
            EXPECT_EQ(c[first + 24 * k].b, c[first].b) << "group " << group << ", block " << k;
            EXPECT_GT(c[first + 24 * k].r, c[first + 24 * (k - 1)].r) << "group " << group << ", block " << k;
        }
        if (group > 0) {
            EXPECT_LT(c[first].b, c[first - 72].b) << "group " << group;
        }
    }
    for (int i = 248; i <= 255; ++i) EXPECT_EQ(c[i], (Rgb{0, 0, 0})) << i;
}

}  // namespace
