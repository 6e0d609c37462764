// Compares two PNG pictures pixel by pixel (as RGBA), so that a golden
// screenshot does not depend on how the encoder packed its bytes.
// Usage: golden_compare EXPECTED ACTUAL; exit status 0 when they match.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// `rgba` holds four bytes a pixel, row after row from the top, with no padding between rows.
struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_byte> rgba;
};

// Reads in libpng's two steps: the header first, which gives the size, then the pixels into a
// buffer of that size. On failure it prints libpng's message and returns false, and `picture` may
// then be partly filled.
bool Load(const char* path, Picture& picture) {
    png_image image{};
    // libpng refuses an image structure whose version is not set.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "%s: %s\n", path, image.message);
        return false;
    }
    // The format has to be set before PNG_IMAGE_SIZE, which computes the byte count from it, and
    // before the pixels are read, since libpng converts to it.
    image.format = PNG_FORMAT_RGBA;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, as the comparison expects.
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", path, image.message);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: golden_compare EXPECTED ACTUAL\n");
        // Status 2 means that no comparison took place, for wrong usage or an unreadable picture;
        // 1 means that the pictures differ.
        return 2;
    }
    Picture expected, actual;
    if (!Load(argv[1], expected) || !Load(argv[2], actual)) return 2;
    // Equal sizes give buffers of equal length, so the loop below can use one index for both.
    if (expected.width != actual.width || expected.height != actual.height) {
        std::fprintf(stderr, "size %ux%u, expected %ux%u\n", actual.width, actual.height, expected.width,
                     expected.height);
        return 1;
    }
    long differing = 0;
    long first = -1;
    for (std::size_t i = 0; i < expected.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (expected.rgba[i + c] != actual.rgba[i + c]) {
                if (first < 0) first = static_cast<long>(i / 4);
                ++differing;
                // One differing channel is enough; leaving here counts the pixel once.
                break;
            }
        }
    }
    if (differing == 0) return 0;
    // The pixel index is turned back into a place: at a width of 320, index 645 is x = 5, y = 2.
    const long x = first % static_cast<long>(expected.width);
    const long y = first / static_cast<long>(expected.width);
    std::fprintf(stderr, "%ld pixels differ, the first at (%ld, %ld)\n", differing, x, y);
    return 1;
}
