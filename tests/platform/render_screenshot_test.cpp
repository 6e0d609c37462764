// Screenshots read back: indexed PNG, colour numbers as pixel values, the
// palette as shown.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/palette.h"
#include "platform/render.h"
#include "platform/screenshot.h"

namespace platform {
namespace {

struct PngImage {
    int width = 0, height = 0;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> pixels;
};

PngImage ReadPng(const std::string& path) {
    PngImage image;
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&reader, path.c_str())) << reader.message;
    EXPECT_EQ(reader.format & PNG_FORMAT_FLAG_COLORMAP, PNG_FORMAT_FLAG_COLORMAP);
    image.width = static_cast<int>(reader.width);
    image.height = static_cast<int>(reader.height);
    reader.format = PNG_FORMAT_RGB_COLORMAP;
    image.pixels.resize(PNG_IMAGE_SIZE(reader));
    std::vector<png_byte> colourmap(PNG_IMAGE_COLORMAP_SIZE(reader));
    EXPECT_TRUE(png_image_finish_read(&reader, nullptr, image.pixels.data(), 0, colourmap.data()))
        << reader.message;
    for (std::size_t i = 0; i + 2 < colourmap.size() && i / 3 < reader.colormap_entries; i += 3)
        image.palette.push_back(png_color{colourmap[i], colourmap[i + 1], colourmap[i + 2]});
    return image;
}

class Screenshot : public ::testing::Test {
protected:
    std::string path =
        (std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(::getpid()) + ".png"))
            .string();
    void TearDown() override { std::remove(path.c_str()); }
};

TEST_F(Screenshot, TextScreenRoundTrips) {
    Machine m;
    m.pages[0][0] = {0xC9, 0x9E};  // blinking: lit in a shot
    m.pages[0][1999] = {'Z', 0x4F};
    m.cursor_visible = true;
    ASSERT_TRUE(WriteScreenshot(m, path));
    const PngImage image = ReadPng(path);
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
    ASSERT_TRUE(WriteScreenshot(m, path));
    const PngImage image = ReadPng(path);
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
