// A notice as the window draws it over the picture: a box near the bottom,
// centred, its text in the PC's font at a size that grows with the window,
// cut to fit, and nothing drawn outside the box.
#include "platform/present/notice.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

constexpr std::uint32_t kPicture = 0xFF123456u;
constexpr std::uint32_t kText = 0xFFFFFFFFu;

TEST(Notice, ABoxNearTheBottomCentredAndNothingOutsideIt) {
    const struct {
        int w, h;
        const char* text;
        int scale;
        const char* shown;
    } cases[] = {
        {1067, 800, "Volume 90", 2, "Volume 90"},
        {640, 480, "Screenshot SHOT0003.png saved", 1, "Screenshot SHOT0003.png saved"},
        {1920, 1080, "Paused", 2, "Paused"},
        {320, 240, "Settings file damaged (line 2: [sound] volume = 300): defaults used", 1,
         "Settings file damaged (line 2: [sou..."},
        {2560, 1600, "Grüße", 4, "Gr\x81\xe1\x65"},  // code page 437's ü and ß
    };
    for (const auto& c : cases) {
        const NoticeLayout n = LayNotice(c.text, c.w, c.h);
        EXPECT_EQ(n.shown, c.shown) << c.text;
        EXPECT_EQ(n.glyph_scale, c.scale) << c.text;
        ASSERT_FALSE(n.box.Empty()) << c.text;
        EXPECT_GE(n.box.x0, 0);
        EXPECT_LE(n.box.x1, c.w);
        EXPECT_LE(std::abs(n.box.x0 - (c.w - n.box.x1)), 1) << c.text << ": not centred";
        EXPECT_GT(n.box.y0, c.h * 3 / 4) << c.text << ": not near the bottom";
        EXPECT_LT(n.box.y1, c.h) << c.text;

        std::vector<std::uint32_t> out(static_cast<std::size_t>(c.w * c.h), kPicture);
        DrawNotice(n, &out[static_cast<std::size_t>(n.box.y0 * c.w + n.box.x0)], c.w);
        int text = 0, untouchedInside = 0, changedOutside = 0;
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const std::uint32_t p = out[static_cast<std::size_t>(y * c.w + x)];
                const bool inside = x >= n.box.x0 && x < n.box.x1 && y >= n.box.y0 && y < n.box.y1;
                if (!inside) changedOutside += p != kPicture;
                else untouchedInside += p == kPicture;
                text += p == kText;
            }
        }
        EXPECT_EQ(changedOutside, 0) << c.text;
        EXPECT_EQ(untouchedInside, 0) << c.text << ": the box lets the picture through";
        // Each lit glyph pixel is a square of scale x scale.
        EXPECT_GT(text, 0) << c.text;
        EXPECT_EQ(text % (c.scale * c.scale), 0) << c.text;
    }
}

TEST(Notice, NoneInAnOutputTooSmallOrForNoText) {
    EXPECT_TRUE(LayNotice("Paused", 20, 200).box.Empty());
    EXPECT_TRUE(LayNotice("Paused", 640, 30).box.Empty());
    EXPECT_TRUE(LayNotice("", 1067, 800).box.Empty());
}

}  // namespace
}  // namespace platform
