#include "platform/host/screenshot.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/pc/render.h"

namespace platform {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

bool WriteScreenshot(const Machine& machine, const std::string& pngPath) {
    Picture picture;
    RenderPicture(machine, BlinkPhase{}, picture);

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(pngPath.c_str(), "wb"));
    if (!file) return false;
    // Everything is ready before libpng may long-jump out of a call.
    std::vector<png_color> colours;
    for (const Rgb& c : picture.palette) colours.push_back(png_color{c.r, c.g, c.b});
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y)
        rows.push_back(&picture.pixels[static_cast<std::size_t>(y * picture.width)]);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        file.reset();
        std::remove(pngPath.c_str());
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file.release()) == 0;
}

}  // namespace platform
