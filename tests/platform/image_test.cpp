// Get and put in every graphics mode: the packed layouts, round trips with
// every action, several images in one buffer, images off the screen, and
// puts from decoded copies against puts that decode every pixel.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/harness.h"
#include "platform/pc/image_cache.h"
#include "platform/sys.h"
#include "tests/support/headless_run.h"

namespace {

struct ModeCase {
    int mode;
    int colours;
};
constexpr ModeCase kModes[] = {{1, 4}, {7, 16}, {8, 16}, {13, 256}};

// A pattern that uses every colour bit of the mode.
int PatternColour(int x, int y, int colours) { return (x * 7 + y * 3 + x * y) % colours; }

void DrawPattern(int x0, int y0, int w, int h, int colours, int salt) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            SysLine(x0 + x, y0 + y, x0 + x, y0 + y, PatternColour(x + salt, y, colours), LineKind::kLine);
        }
    }
}

// Runs a drawing in `mode` on a headless machine.
template <typename F>
void InMode(int mode, F f) {
    const int status = torveld_test::RunProgram(
        "",
        [&] {
            SysSetMode(mode);
            f();
            SysEnd(0);
        },
        torveld_test::EndsWith(0));
    ASSERT_EQ(status, 0);
}

TEST(Image, HeaderAndPackingPerMode) {
    // A 3 x 2 image with colours 1, 2, 3 / 3, 2, 1 at the top left.
    const struct {
        int mode;
        std::vector<int16_t> words;
    } cases[] = {
        // width x 2 bits; 2 bits a pixel, leftmost in the top bits; rows padded to bytes.
        {1, {6, 2, static_cast<int16_t>(0x6C | (0xE4 << 8))}},
        // width; four plane rows a row (blue, green, red, intensity), leftmost in bit 7.
        {7, {3, 2, static_cast<int16_t>(0xA0 | (0x60 << 8)), 0, static_cast<int16_t>(0xA0 | (0xC0 << 8)), 0}},
        {8, {3, 2, static_cast<int16_t>(0xA0 | (0x60 << 8)), 0, static_cast<int16_t>(0xA0 | (0xC0 << 8)), 0}},
        // width x 8 bits; a byte a pixel.
        {13, {24, 2, 0x0201, 0x0303, 0x0102}},
    };
    for (const auto& c : cases) {
        std::vector<int16_t> buffer(16, 0);
        InMode(c.mode, [&] {
            const int row0[3] = {1, 2, 3}, row1[3] = {3, 2, 1};
            for (int x = 0; x < 3; ++x) {
                SysLine(x, 0, x, 0, row0[x], LineKind::kLine);
                SysLine(x, 1, x, 1, row1[x], LineKind::kLine);
            }
            SysGetImage(0, 0, 2, 1, buffer, 0);
        });
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            EXPECT_EQ(static_cast<uint16_t>(buffer[i]), static_cast<uint16_t>(c.words[i]))
                << "mode " << c.mode << " word " << i;
        }
    }
}

TEST(Image, RoundTripWithEveryAction) {
    constexpr int kW = 13, kH = 13;
    for (const auto& m : kModes) {
        const int mask = m.colours - 1;
        const struct {
            PutAction action;
            int (*expected)(int image, int screen, int mask);
        } actions[] = {
            {PutAction::kCopy, [](int i, int, int) { return i; }},
            {PutAction::kInvert, [](int i, int, int k) { return i ^ k; }},
            {PutAction::kAnd, [](int i, int s, int) { return i & s; }},
            {PutAction::kOr, [](int i, int s, int) { return i | s; }},
            {PutAction::kXor, [](int i, int s, int) { return i ^ s; }},
        };
        for (const auto& a : actions) {
            std::vector<int16_t> buffer(400, 0);
            InMode(m.mode, [&] {
                DrawPattern(0, 0, kW, kH, m.colours, 0);
                DrawPattern(50, 20, kW, kH, m.colours, 5);  // what the image lands on
                SysGetImage(0, 0, kW - 1, kH - 1, buffer, 0);
                SysPutImage(50, 20, buffer, 0, a.action);
            });
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    const int want =
                        a.expected(PatternColour(x, y, m.colours), PatternColour(x + 5, y, m.colours), mask);
                    ASSERT_EQ(platform::PixelAt(50 + x, 20 + y), want)
                        << "mode " << m.mode << " action " << static_cast<int>(a.action) << " at " << x << ","
                        << y;
                }
            }
        }
    }
}

TEST(Image, SeveralImagesInOneBufferAtTheirIndices) {
    for (const auto& m : kModes) {
        std::vector<int16_t> buffer(600, 0);
        InMode(m.mode, [&] {
            DrawPattern(0, 0, 13, 13, m.colours, 0);
            DrawPattern(20, 0, 13, 13, m.colours, 3);
            SysGetImage(0, 0, 12, 12, buffer, 0);
            SysGetImage(20, 0, 32, 12, buffer, 200);
            SysCls();
            SysPutImage(100, 100, buffer, 200, PutAction::kCopy);
            SysPutImage(0, 100, buffer, 0, PutAction::kCopy);
        });
        for (int x = 0; x < 13; ++x) {
            EXPECT_EQ(platform::PixelAt(100 + x, 105), PatternColour(x + 3, 5, m.colours)) << m.mode;
            EXPECT_EQ(platform::PixelAt(x, 105), PatternColour(x, 5, m.colours)) << m.mode;
        }
    }
}

TEST(Image, OffScreenOrTextModeFailsWithIllegalFunctionCall) {
    const struct {
        const char* what;
        void (*run)();
    } cases[] = {
        {"put off the right",
         [] {
             static std::vector<int16_t> b(200);
             SysSetMode(13);
             SysGetImage(0, 0, 12, 12, b, 0);
             SysPutImage(310, 0, b, 0, PutAction::kCopy);
         }},
        {"put above the top",
         [] {
             static std::vector<int16_t> b(200);
             SysSetMode(7);
             SysGetImage(0, 0, 12, 12, b, 0);
             SysPutImage(0, -1, b, 0, PutAction::kXor);
         }},
        {"get past the bottom",
         [] {
             static std::vector<int16_t> b(400);
             SysSetMode(1);
             SysGetImage(0, 190, 12, 202, b, 0);
         }},
        {"buffer too small",
         [] {
             static std::vector<int16_t> b(10);
             SysSetMode(13);
             SysGetImage(0, 0, 12, 12, b, 0);
         }},
        {"text mode",
         [] {
             static std::vector<int16_t> b(200);
             SysGetImage(0, 0, 1, 1, b, 0);
         }},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(torveld_test::RunProgram("", c.run, torveld_test::kStops), 1) << c.what;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Illegal function call"), std::string::npos)
            << c.what;
    }
}

// The same random puts (images of random sizes and bytes, changed in place
// between puts, at random places with random actions) with the decoded
// copies and without: the screens must match pixel for pixel.
TEST(Image, DecodedCopiesDrawExactlyAsDecodingEveryPixel) {
    for (const auto& m : kModes) {
        const auto screenAfter = [&](bool cache) {
            platform::SetImageCache(cache);
            std::mt19937 random(static_cast<unsigned>(m.mode));
            std::vector<std::vector<int16_t>> images(6);
            const int screenWidth = m.mode == 8 ? 640 : 320;
            InMode(m.mode, [&] {
                const int scale = m.mode == 1 ? 2 : m.mode == 13 ? 8 : 1;
                for (auto& image : images) {
                    const int w = 1 + static_cast<int>(random() % 20),
                              h = 1 + static_cast<int>(random() % 20);
                    // Four bytes a pixel: more words than any packing needs.
                    image.assign(2 + static_cast<std::size_t>(4 * w * h), 0);
                    image[0] = static_cast<int16_t>(w * scale);
                    image[1] = static_cast<int16_t>(h);
                    for (std::size_t i = 2; i < image.size(); ++i) image[i] = static_cast<int16_t>(random());
                }
                for (int put = 0; put < 400; ++put) {
                    auto& image = images[random() % images.size()];
                    if (random() % 4 == 0)
                        image[2 + random() % (image.size() - 2)] ^= static_cast<int16_t>(1 << random() % 16);
                    const int x = static_cast<int>(random() % static_cast<unsigned>(screenWidth - 20));
                    const int y = static_cast<int>(random() % 180);
                    SysPutImage(x, y, image, 0, static_cast<PutAction>(random() % 5));
                }
                // A buffer reused at the same address for a different image.
                std::vector<int16_t> reused(images[0]);
                SysPutImage(0, 0, reused, 0, PutAction::kCopy);
                reused[2] = static_cast<int16_t>(~reused[2]);
                SysPutImage(0, 0, reused, 0, PutAction::kCopy);
                // Puts from ever new places, far more than the copies keep;
                // every word is the header of the image starting there.
                std::vector<int16_t> many(20000, static_cast<int16_t>(8 * scale));
                for (int k = 0; k + 500 < 20000; ++k) {
                    many[static_cast<std::size_t>(k) + 50] = static_cast<int16_t>(scale * (8 + k % 3));
                    SysPutImage(k % 200, k % 100, many, k, static_cast<PutAction>(k % 5));
                }
            });
            std::vector<std::uint8_t> screen;
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < screenWidth; ++x) screen.push_back(platform::PixelAt(x, y));
            }
            platform::SetImageCache(true);
            return screen;
        };
        EXPECT_EQ(screenAfter(true), screenAfter(false)) << "mode " << m.mode;
    }
}

}  // namespace
