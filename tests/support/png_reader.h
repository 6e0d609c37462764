// Reading back a screenshot the harness wrote: an indexed PNG whose pixel
// values are the colour numbers on the screen.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace torveld_test {

// Reads an indexed PNG through libpng's simplified interface so that tests can ask for the colour
// number at a point. ReadPng fills the image with one byte per pixel, row after row, and At finds
// its byte at y * width + x, throwing when that lies past the end.
struct PngImage {
    int width = 0, height = 0;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> pixels;

    int At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * width + x)); }
};

inline PngImage ReadPng(const std::string& path) {
    PngImage image;
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&reader, path.c_str())) << reader.message;
    // Checked before format is overwritten below: until then it describes the file itself.
    EXPECT_EQ(reader.format & PNG_FORMAT_FLAG_COLORMAP, PNG_FORMAT_FLAG_COLORMAP);
    image.width = static_cast<int>(reader.width);
    image.height = static_cast<int>(reader.height);
    reader.format = PNG_FORMAT_RGB_COLORMAP;
    // Both buffer sizes are worked out from the format, so it has to be set first.
    image.pixels.resize(PNG_IMAGE_SIZE(reader));
    std::vector<png_byte> colourmap(PNG_IMAGE_COLORMAP_SIZE(reader));
    EXPECT_TRUE(png_image_finish_read(&reader, nullptr, image.pixels.data(), 0, colourmap.data()))
        << reader.message;
    // Three bytes make one colour, so i = 3 is colour 1. The entry count is checked as well
    // because the finished read may lower it after the buffer was sized.
    for (std::size_t i = 0; i + 2 < colourmap.size() && i / 3 < reader.colormap_entries; i += 3)
        image.palette.push_back(png_color{colourmap[i], colourmap[i + 1], colourmap[i + 2]});
    return image;
}

}  // namespace torveld_test
