// Screenshots read back: indexed PNG, colour numbers as pixel values, the
// palette as shown.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/host/screenshot.h"
#include "platform/pc/palette.h"
#include "platform/pc/render.h"
#include "tests/support/png_reader.h"

namespace platform {
namespace {

using torveld_test::PngImage;
using torveld_test::ReadPng;

class Screenshot : public ::testing::Test {
protected:
    std::string path_ =
        (std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(::getpid()) + ".png"))
            .string();
    void TearDown() override { std::remove(path_.c_str()); }
};

TEST_F(Screenshot, TextScreenRoundTrips) {
    Machine m;
    m.pages[0][0] = {0xC9, 0x9E};  // blinking: lit in a shot
    m.pages[0][1999] = {'Z', 0x4F};
    m.cursor_visible = true;
    ASSERT_TRUE(WriteScreenshot(m, path_));
    const PngImage image = ReadPng(path_);
    Picture expected;
    RenderPicture(m, BlinkPhase{}, expected);
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(image.height, 400);
    ASSERT_EQ(image.palette.size(), 16u);
    EXPECT_EQ(image.palette[6].red, 0xAA);
    EXPECT_EQ(image.palette[6].green, 0x55);
    EXPECT_EQ(image.pixels, expected.pixels);
}

TEST_F(Screenshot, GraphicsModeKeepsColourNumbersAndPalette) {
    Machine m;
    m.mode = 13;
    m.width = 320;
    m.height = 200;
    m.pixels.assign(320 * 200, 0);
    for (std::size_t i = 0; i < m.pixels.size(); ++i) m.pixels[i] = static_cast<std::uint8_t>(i * 7);
    m.palette = StartPalette(13);
    m.palette[200] = {Show6Bit(63), Show6Bit(32), Show6Bit(1)};
    ASSERT_TRUE(WriteScreenshot(m, path_));
    const PngImage image = ReadPng(path_);
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 200);
    ASSERT_EQ(image.palette.size(), 256u);
    EXPECT_EQ(image.palette[200].red, 255);
    EXPECT_EQ(image.palette[200].green, 130);
    EXPECT_EQ(image.palette[200].blue, 4);
    EXPECT_EQ(image.pixels, m.pixels);
}

TEST_F(Screenshot, UnwritablePathFails) {
    Machine m;
    EXPECT_FALSE(WriteScreenshot(m, "/nonexistent-dir/shot.png"));
}

}  // namespace
}  // namespace platform
