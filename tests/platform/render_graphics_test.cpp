// Graphics modes as displayed: native size, the mode's palette, and the
// driver's arrow pointer.
#include <gtest/gtest.h>

#include "platform/pc/palette.h"
#include "platform/pc/render.h"

namespace platform {
namespace {

// Sets up graphics modes by hand, draws them with RenderPicture and compares the result with the
// framebuffer, the palette and chosen pixels of the pointer. Each machine starts with a blank
// 200-line framebuffer and a show_counter of -1, which hides the pointer, so the picture can equal
// the framebuffer exactly until a test sets the counter to 0.
Machine GraphicsMachine(int mode, int width) {
    Machine m;
    m.mode = mode;
    m.width = width;
    m.height = 200;
    m.pixels.assign(static_cast<std::size_t>(width * 200), 0);
    m.palette = StartPalette(mode);
    m.mouse.show_counter = -1;
    return m;
}

TEST(GraphicsPicture, NativeSizeAndPaletteOfEachMode) {
    struct Case {
        int mode, width;
        std::size_t colours;
    };
    for (const Case& c : {Case{1, 320, 4}, Case{7, 320, 16}, Case{8, 640, 16}, Case{13, 320, 256}}) {
        Machine m = GraphicsMachine(c.mode, c.width);
        // The bottom right pixel: in a 320-wide mode, 199 * 320 + 319 = 63999, the last index. A
        // wrong width or a lost last row would show here.
        m.pixels[static_cast<std::size_t>(199 * c.width + c.width - 1)] = 3;
        m.palette[3] = {1, 2, 3};
        Picture p;
        RenderPicture(m, {}, p);
        EXPECT_EQ(p.width, c.width) << c.mode;
        EXPECT_EQ(p.height, 200);
        ASSERT_EQ(p.palette.size(), c.colours) << c.mode;
        EXPECT_EQ(p.pixels, m.pixels);
        EXPECT_EQ(p.palette[3].b, 3) << "palette changes show";
    }
}

TEST(GraphicsPicture, ShortFramebufferIsPaddedNotOverrun) {
    Machine m = GraphicsMachine(13, 320);
    // Only 10 of the 64000 pixels exist; the picture must still have full size, with colour 0 from
    // index 10 on.
    m.pixels.assign(10, 7);
    Picture p;
    RenderPicture(m, {}, p);
    ASSERT_EQ(p.pixels.size(), 320u * 200u);
    EXPECT_EQ(p.pixels[9], 7);
    EXPECT_EQ(p.pixels[10], 0);
}

// The arrow: its outline clears to colour 0, its inside is set to white.
TEST(GraphicsPicture, ArrowPointerAtTheMousePosition) {
    struct Case {
        int mode, width;
        int mouse_x, pixel_x;
        std::uint8_t ink;
    };
    // The 320-wide modes halve the mouse's x, so 200 becomes pixel 100; at 640 wide it is used as
    // it is. Mode 1 has four colours, so its ink is 3, not 15.
    for (const Case& c : {Case{13, 320, 200, 100, 15}, Case{8, 640, 200, 200, 15}, Case{1, 320, 50, 25, 3}}) {
        Machine m = GraphicsMachine(c.mode, c.width);
        // Colour 2 is neither the outline's 0 nor either ink, so an untouched pixel can be told
        // from a drawn one.
        std::fill(m.pixels.begin(), m.pixels.end(), 2);
        m.mouse.x = c.mouse_x;
        m.mouse.y = 30;
        Picture p;
        const auto at = [&](int x, int y) { return p.pixels[static_cast<std::size_t>(y * c.width + x)]; };
        RenderPicture(m, {}, p);
        EXPECT_EQ(at(c.pixel_x, 30), 2) << "hidden pointer";
        m.mouse.show_counter = 0;
        RenderPicture(m, {}, p);
        EXPECT_EQ(at(c.pixel_x, 30), 0) << c.mode;  // tip: outline
        EXPECT_EQ(at(c.pixel_x + 2, 30), 2);        // beside it: untouched
        EXPECT_EQ(at(c.pixel_x + 1, 32), c.ink);    // inside
        EXPECT_EQ(at(c.pixel_x + 9, 39), 0);        // outline near the end of the head
        EXPECT_EQ(at(c.pixel_x + 15, 45), 2);       // outside the arrow
    }
}

TEST(GraphicsPicture, PointerClipsAtTheEdges) {
    Machine m = GraphicsMachine(13, 320);
    m.mouse.show_counter = 0;
    // Halved, 639 is column 319, so the tip lands on the last pixel and the rest of the arrow
    // falls outside.
    m.mouse.x = 639;
    m.mouse.y = 199;
    Picture p;
    RenderPicture(m, {}, p);
    EXPECT_EQ(p.pixels.size(), 320u * 200u);
}

}  // namespace
}  // namespace platform
