// Lines, boxes and the palette of the graphics modes.
#include <algorithm>
#include <cstdlib>

#include "platform/pc/call_site.h"
#include "platform/pc/palette.h"
#include "platform/pc/runtime.h"
#include "platform/pc/undone_drawing.h"
#include "platform/screen_modes.h"
#include "platform/sys.h"

namespace platform {
namespace {

void RequireGraphics() {
    if (M().mode == kTextScreen) SysFail("Illegal function call");
}

// The mask keeps the low bits instead of clamping: where the highest colour is 3, colour 5 draws
// as 1 and -1 as 3.
std::uint8_t PenColour(const Machine& m, int colour) {
    return static_cast<std::uint8_t>(colour & HighestColour(m.mode));
}

// Points off the screen are clipped, as the adapters' BIOS did.
void Plot(Machine& m, int x, int y, std::uint8_t c) {
    if (x < 0 || y < 0 || x >= m.width || y >= m.height) return;
    m.pixels[static_cast<std::size_t>(y * m.width + x)] = c;
}

// Bresenham's algorithm for every direction: err tracks the distance from the ideal line, and each
// pass steps x, y or both. Both end points are plotted, so equal ends give one pixel. From (0,0)
// to (3,1), err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
void DrawLine(Machine& m, int x1, int y1, int x2, int y2, std::uint8_t c) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Plot(m, x1, y1, c);
        if (x1 == x2 && y1 == y2) break;
        // Taken once before either step, so that both tests judge the same error although the
        // first one changes err.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// The corners may come in any order. Clipping them first keeps every index inside the screen; a
// box wholly outside leaves left > right or top > bottom, and nothing is drawn.
void FillBox(Machine& m, int x1, int y1, int x2, int y2, std::uint8_t c) {
    const int left = std::max(0, std::min(x1, x2)), right = std::min(m.width - 1, std::max(x1, x2));
    const int top = std::max(0, std::min(y1, y2)), bottom = std::min(m.height - 1, std::max(y1, y2));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) m.pixels[static_cast<std::size_t>(y * m.width + x)] = c;
    }
}

}  // namespace
}  // namespace platform

void SysLine(int x1, int y1, int x2, int y2, int colour, LineKind kind, std::source_location caller) {
    const platform::CallSite site(caller);
    using namespace platform;
    NoteWork();
    RequireGraphics();
    Machine& m = M();
    const std::uint8_t c = PenColour(m, colour);
    // This must come before the pixels change. The right and bottom edges are exclusive, hence the
    // + 1.
    NoteOverdraw(m, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1);
    switch (kind) {
        case LineKind::kLine:
            DrawLine(m, x1, y1, x2, y2, c);
            break;
        case LineKind::kBox:
            DrawLine(m, x1, y1, x2, y1, c);
            DrawLine(m, x2, y1, x2, y2, c);
            DrawLine(m, x2, y2, x1, y2, c);
            DrawLine(m, x1, y2, x1, y1, c);
            break;
        case LineKind::kFilledBox:
            FillBox(m, x1, y1, x2, y2, c);
            break;
        default:
            SysFail("Illegal function call");
    }
    // The end point is kept unclipped, even off the screen, as the start for the overload without
    // a first point.
    Rt().last_x = x2;
    Rt().last_y = y2;
    ++m.picture_version;
}

// Continues from the last end point: after a line to (10,5), a call with (20,5) draws from (10,5)
// and leaves (20,5) for the next.
void SysLine(int x2, int y2, int colour, LineKind kind, std::source_location caller) {
    const platform::CallSite site(caller);
    SysLine(platform::Rt().last_x, platform::Rt().last_y, x2, y2, colour, kind);
}

void SysPalette(int attribute, int32_t colour) {
    using namespace platform;
    NoteWork();
    Machine& m = M();
    Rgb shown{};
    const ScreenModeFacts& facts = ModeFacts(m.mode);
    switch (facts.register_colours) {
        case RegisterColours::kVgaLevels: {
            // Six bits are allowed in each of the three low bytes: 0x3F passes, while 0x40 or a
            // negative colour is refused.
            if (attribute < 0 || attribute > facts.highest_colour || (colour & ~0x3F3F3F) != 0)
                SysFail("Illegal function call");
            shown = {Show6Bit(colour & 63), Show6Bit((colour >> 8) & 63), Show6Bit((colour >> 16) & 63)};
            break;
        }
        case RegisterColours::kEgaColours:
            // The EGA's text mode takes any of its 64 colours.
            if (attribute < 0 || attribute > facts.highest_colour || colour < 0 || colour > 63)
                SysFail("Illegal function call");
            shown = EgaColour(colour);
            break;
        case RegisterColours::kStandardColours: {
            // The 200-line modes show one of the 16 standard colours per register.
            if (attribute < 0 || attribute > facts.highest_colour || colour < 0 || colour > 15)
                SysFail("Illegal function call");
            shown = kStandardColours[static_cast<std::size_t>(colour)];
            break;
        }
    }
    // Each case above has checked the attribute against the mode's highest colour before it is
    // used as an index.
    Rgb& entry = m.palette[static_cast<std::size_t>(attribute)];
    // Setting the same colour again leaves picture_version alone, as the picture has not changed.
    if (entry == shown) return;
    entry = shown;
    ++m.picture_version;
}
