/*
 * Turns the machine's screen into a picture of colour numbers with a palette. In text mode each
 * cell of page 0 is painted from its character and attribute, the pointer is worked in as a
 * changed attribute, and the cursor is laid over the finished cells, so cells must be drawn before
 * the cursor. In graphics mode the machine's pixels are copied and the arrow pointer is drawn on
 * top. Two partial redraws repaint selected text cells in a picture kept from an earlier call, and
 * fall back to a full drawing when the mode or picture size does not fit.
 */
#include "platform/pc/render.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/pc/font.h"
#include "platform/pc/palette.h"
#include "platform/sys.h"

namespace platform {

namespace {

// The driver's default text pointer: keep the character, and show the
// attribute as (attribute AND screen mask) XOR cursor mask.
constexpr std::uint8_t kTextScreenMask = 0x77;
// With both masks 0x77, attribute 0x07 becomes 0x70, so the colours swap. Bits 3 and 7 are
// cleared, so a cell under the pointer is neither bright nor blinking.
constexpr std::uint8_t kTextCursorMask = 0x77;

// The driver's default graphics pointer, an arrow with its hot spot at the
// tip: the screen mask clears, the cursor mask then sets.
constexpr std::array<std::uint16_t, 16> kArrowScreenMask = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF,
                                                            0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF, 0x10FF,
                                                            0x30FF, 0xF87F, 0xF87F, 0xFC7F};
// Bit 15 is the leftmost pixel. In the second row 0x1FFF clears the three leftmost pixels and
// 0x4000 then sets the middle one, which leaves an inked pixel between two of colour 0: the
// arrow's outline.
constexpr std::array<std::uint16_t, 16> kArrowCursorMask = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
                                                            0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600,
                                                            0x0600, 0x0300, 0x0300, 0x0000};

// The mouse driver's virtual screen is 640 pixels wide in every mode.
constexpr int kVirtualWidth = 640;

// Only a counter of exactly zero shows the pointer; any other value hides it.
bool PointerShown(const Machine& m) { return m.mouse.present && m.mouse.show_counter == 0; }

// The cell under the mouse driver's text pointer, or -1.
int PointerCell(const Machine& m) {
    if (!PointerShown(m)) return -1;
    const PointerSpot pointer = PointerPixel(m);
    // The spot is a cell's top left corner only in text mode, where these divisions are exact:
    // pixel (90, 32) gives row 2, column 10, cell 170.
    return (pointer.y / kCellHeight) * kTextColumns + pointer.x / kCellWidth;
}

std::uint8_t ShownAttribute(const Machine& m, int index, int pointerCell) {
    const std::uint8_t attr = m.pages[0][static_cast<std::size_t>(index)].attr;
    if (index != pointerCell) return attr;
    return static_cast<std::uint8_t>((attr & kTextScreenMask) ^ kTextCursorMask);
}

// The eight pixels of a glyph's row as the bytes of a word, in memory
// order: 0xFF where the row's bit (the leftmost pixel its top bit) is set.
// A whole text screen is drawn whenever a dialog's clock moves on: eight
// pixels at a time, not one.
constexpr std::array<std::uint64_t, 256> kGlyphRowMasks = [] {
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        for (int x = 0; x < 8; ++x) {
            // The leftmost pixel must land at the lowest address, which is the word's low byte on
            // a little-endian machine and its high byte on a big-endian one. Row bits 0x80 thus
            // give 0xFF as the first byte in memory on both.
            const int byte = std::endian::native == std::endian::little ? x : 7 - x;
            if ((bits & (0x80u >> x)) != 0) masks[bits] |= std::uint64_t{0xFF} << (8 * byte);
        }
    }
    return masks;
}();

// Overwrites all 9 x 16 pixels of the cell, so an earlier glyph or cursor there is wiped; the
// partial redraws depend on this. The picture must already have the text screen's size, as nothing
// is checked here.
void DrawTextCell(const Machine& m, BlinkPhase phase, int index, int pointerCell, Picture& out) {
    const int row = index / kTextColumns, column = index % kTextColumns;
    const std::uint8_t ch = m.pages[0][static_cast<std::size_t>(index)].ch;
    const std::uint8_t attr = ShownAttribute(m, index, pointerCell);
    // Bit 7 means blink, so only three bits are left for the background. Attribute 0x9E is colour
    // 14 on colour 1, blinking; in the off phase the glyph is painted in colour 1 and disappears.
    const auto background = static_cast<std::uint8_t>((attr >> 4) & 7);
    auto foreground = static_cast<std::uint8_t>(attr & 15);
    if ((attr & 0x80) != 0 && !phase.characters_on) foreground = background;
    // Line-drawing characters run on into the ninth column.
    const bool extend = ch >= 0xC0 && ch <= 0xDF;
    const auto* glyph = kFont8x16[ch];
    constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
    // Multiplying copies the colour into all eight bytes: 7 becomes 0x0707070707070707. Colours
    // stay below 16, so no byte carries into the next.
    const std::uint64_t ink = kEveryByte * foreground, paper = kEveryByte * background;
    for (int y = 0; y < kCellHeight; ++y) {
        std::uint8_t* p =
            &out.pixels[static_cast<std::size_t>((row * kCellHeight + y) * out.width + column * kCellWidth)];
        const unsigned bits = glyph[y];
        const std::uint64_t mask = kGlyphRowMasks[bits & 0xFFu];
        const std::uint64_t pixels = (ink & mask) | (paper & ~mask);
        // Cells are nine bytes wide, so p is often not aligned for a 64-bit word; memcpy may write
        // there all the same.
        std::memcpy(p, &pixels, sizeof pixels);
        // Bit 0 is the glyph's rightmost pixel. Repeating it joins horizontal lines to the next
        // cell, while other characters get a background gap.
        p[8] = extend && (bits & 1u) != 0 ? foreground : background;
    }
}

// The cell of the cursor where it shows, else -1.
int CursorCell(const Machine& m) {
    // Row and column count from 1, so the top left position is cell 0. A cursor that is hidden,
    // off the screen or of empty shape gives -1, which callers take as nothing to draw.
    const int first = m.cursor_first_line, last = m.cursor_last_line;
    if (!m.cursor_visible || m.cursor_row < 1 || m.cursor_row > kTextRows || m.cursor_column < 1 ||
        m.cursor_column > kTextColumns || first < 0 || first > last)
        return -1;
    return (m.cursor_row - 1) * kTextColumns + (m.cursor_column - 1);
}

// The cursor: its scan lines of an 8-line cell, doubled for the 16-line
// one, in the cell's foreground. A start below the end shows nothing.
void DrawCursor(const Machine& m, BlinkPhase phase, int pointerCell, Picture& out) {
    const int index = CursorCell(m);
    if (index < 0 || !phase.cursor_on) return;
    // Taken from the attribute without regard to the character phase, so the cursor keeps its
    // colour while a blinking character is dark.
    const auto colour = static_cast<std::uint8_t>(ShownAttribute(m, index, pointerCell) & 15);
    for (int y = m.cursor_first_line * 2; y <= std::min(m.cursor_last_line, 7) * 2 + 1; ++y) {
        std::uint8_t* p = &out.pixels[static_cast<std::size_t>(
            ((m.cursor_row - 1) * kCellHeight + y) * out.width + (m.cursor_column - 1) * kCellWidth)];
        std::fill(p, p + 8, colour);
    }
}

void RenderText(const Machine& m, BlinkPhase phase, Picture& out) {
    out.width = kTextPixelWidth;
    out.height = kTextPixelHeight;
    // Pixels kept from an earlier picture do no harm, since the loop below repaints every cell.
    out.pixels.resize(static_cast<std::size_t>(out.width * out.height));
    out.palette.assign(kStandardColours.begin(), kStandardColours.end());
    const int pointerCell = PointerCell(m);
    for (int index = 0; index < kTextRows * kTextColumns; ++index)
        DrawTextCell(m, phase, index, pointerCell, out);
    DrawCursor(m, phase, pointerCell, out);
}

void RenderGraphics(const Machine& m, Picture& out) {
    out.width = std::max(m.width, 0);
    out.height = std::max(m.height, 0);
    const auto size = static_cast<std::size_t>(out.width * out.height);
    // Copies no more pixels than the machine holds; the resize after it fills any shortfall with
    // colour 0.
    out.pixels.assign(m.pixels.begin(),
                      m.pixels.begin() + static_cast<long>(std::min(size, m.pixels.size())));
    out.pixels.resize(size, 0);
    const int colours = HighestColour(m.mode) + 1;
    out.palette.assign(m.palette.begin(), m.palette.begin() + colours);

    if (!PointerShown(m)) return;
    const PointerSpot spot = PointerPixel(m);
    // White on the 16- and 256-colour screens, colour 3 on the 4-colour one.
    const auto ink = static_cast<std::uint8_t>(colours == 4 ? 3 : 15);
    for (int dy = 0; dy < 16; ++dy) {
        const int y = spot.y + dy;
        // Clipped pixel by pixel, so an arrow at the right or bottom edge is cut off instead of
        // running into the next row or past the buffer.
        if (y < 0 || y >= out.height) continue;
        for (int dx = 0; dx < 16; ++dx) {
            const int x = spot.x + dx;
            if (x < 0 || x >= out.width) continue;
            const unsigned bit = 0x8000u >> dx;
            std::uint8_t& p = out.pixels[static_cast<std::size_t>(y * out.width + x)];
            // The clearing has to come before the XOR: ink over a cleared pixel gives the ink
            // itself, not a mix with the colour below.
            if ((kArrowScreenMask[static_cast<std::size_t>(dy)] & bit) == 0) p = 0;
            if ((kArrowCursorMask[static_cast<std::size_t>(dy)] & bit) != 0) p ^= ink;
        }
    }
}

}  // namespace

BlinkPhase BlinkPhaseAt(std::uint32_t ticks) {
    // Characters change every 4 ticks and the cursor every 2. At tick 5 characters are off (5/4 =
    // 1) and the cursor is on (5/2 = 2); at tick 6 both are off.
    return BlinkPhase{.characters_on = (ticks / 4) % 2 == 0, .cursor_on = (ticks / 2) % 2 == 0};
}

bool HasBlinkingParts(const Machine& m) {
    if (m.mode != kTextScreen) return false;
    if (CursorCell(m) >= 0) return true;
    return std::any_of(m.pages[0].begin(), m.pages[0].end(),
                       [](const TextCell& c) { return (c.attr & 0x80) != 0; });
}

int TicksToNextBlink(const Machine& m) {
    if (m.mode != kTextScreen) return kNoBlink;
    const bool characters = std::any_of(m.pages[0].begin(), m.pages[0].end(),
                                        [](const TextCell& c) { return (c.attr & 0x80) != 0; });
    const bool cursor = CursorCell(m) >= 0;
    if (!characters && !cursor) return kNoBlink;
    const BlinkPhase now = BlinkPhaseAt(m.ticks);
    // Ends within 4 steps, because something on the screen blinks once this point is reached. From
    // tick 5 a cursor turns at tick 6, giving 1; blinking characters alone turn at tick 8, giving
    // 3.
    for (int ahead = 1;; ++ahead) {
        const BlinkPhase then = BlinkPhaseAt(m.ticks + static_cast<std::uint32_t>(ahead));
        if ((characters && then.characters_on != now.characters_on) ||
            (cursor && then.cursor_on != now.cursor_on))
            return ahead;
    }
}

PointerSpot PointerPixel(const Machine& m) {
    if (m.mode == kTextScreen) {
        // In text mode the mouse moves in units of 8 per cell both ways, and clamping keeps the
        // pointer on the screen.
        const int column = std::clamp(m.mouse.x / 8, 0, kTextColumns - 1);
        const int row = std::clamp(m.mouse.y / 8, 0, kTextRows - 1);
        return {column * kCellWidth, row * kCellHeight};
    }
    // Only x is scaled: on a screen 320 wide, mouse x 200 is pixel 100. y is already in picture
    // lines.
    return {m.mouse.x * std::max(m.width, 1) / kVirtualWidth, m.mouse.y};
}

void RenderPicture(const Machine& machine, BlinkPhase phase, Picture& out) {
    if (machine.mode == kTextScreen) RenderText(machine, phase, out);
    else RenderGraphics(machine, out);
}

namespace {
// The picture rows of the text rows whose cells were drawn.
class DrawnRows {
public:
    void Add(int index) {
        first_ = std::min(first_, index / kTextColumns);
        last_ = std::max(last_, index / kTextColumns);
    }
    PictureRows Rows() const {
        if (last_ < 0) return {};
        // Spans everything from the first to the last row touched, including untouched rows
        // between. Cells 85 and 410 lie in text rows 1 and 5, giving picture rows 16 up to 96.
        return {first_ * kCellHeight, (last_ + 1) * kCellHeight};
    }

private:
    int first_ = kTextRows, last_ = -1;
};
}  // namespace

PictureRows RenderBlinking(const Machine& machine, BlinkPhase phase, Picture& out) {
    if (machine.mode != kTextScreen || out.width != kTextPixelWidth || out.height != kTextPixelHeight) {
        RenderPicture(machine, phase, out);
        return {0, out.height};
    }
    const int pointerCell = PointerCell(machine);
    const TextPage& page = machine.pages[0];
    DrawnRows drawn;
    for (int index = 0; index < kTextRows * kTextColumns; ++index) {
        if ((page[static_cast<std::size_t>(index)].attr & 0x80) != 0) {
            DrawTextCell(machine, phase, index, pointerCell, out);
            drawn.Add(index);
        }
    }
    if (const int cursor = CursorCell(machine); cursor >= 0) {
        // The cell is painted afresh first: in the off phase DrawCursor does nothing, and this is
        // what removes the old cursor.
        DrawTextCell(machine, phase, cursor, pointerCell, out);
        DrawCursor(machine, phase, pointerCell, out);
        drawn.Add(cursor);
    }
    return drawn.Rows();
}

TextLook LookOfText(const Machine& machine, BlinkPhase phase) {
    TextLook look;
    // The page is copied, so the look still holds the old cells after the machine's screen
    // changes.
    look.page = machine.pages[0];
    look.cursor_cell = CursorCell(machine);
    look.cursor_first = machine.cursor_first_line;
    look.cursor_last = machine.cursor_last_line;
    look.pointer_cell = PointerCell(machine);
    look.phase = phase;
    return look;
}

PictureRows RenderTextChanges(const Machine& machine, BlinkPhase phase, const TextLook& before,
                              Picture& out) {
    // Checks only mode and size. That `before` truly describes what `out` holds is up to the
    // caller; a cell that differs from it unnoticed would keep its old pixels.
    if (machine.mode != kTextScreen || out.width != kTextPixelWidth || out.height != kTextPixelHeight) {
        RenderPicture(machine, phase, out);
        return {0, out.height};
    }
    const TextLook now = LookOfText(machine, phase);
    const bool charactersTurned = now.phase.characters_on != before.phase.characters_on;
    std::array<bool, kTextRows * kTextColumns> redraw{};
    for (std::size_t i = 0; i < redraw.size(); ++i) {
        const TextCell& a = before.page[i];
        const TextCell& b = now.page[i];
        redraw[i] = a.ch != b.ch || a.attr != b.attr || (charactersTurned && (b.attr & 0x80) != 0);
    }
    // The cursor and the pointer where they were and where they are.
    for (const int cell : {before.cursor_cell, now.cursor_cell, before.pointer_cell, now.pointer_cell})
        if (cell >= 0 && cell < kTextRows * kTextColumns) redraw[static_cast<std::size_t>(cell)] = true;
    DrawnRows drawn;
    for (int index = 0; index < kTextRows * kTextColumns; ++index) {
        if (!redraw[static_cast<std::size_t>(index)]) continue;
        DrawTextCell(machine, phase, index, now.pointer_cell, out);
        drawn.Add(index);
    }
    DrawCursor(machine, phase, now.pointer_cell, out);
    return drawn.Rows();
}

}  // namespace platform
