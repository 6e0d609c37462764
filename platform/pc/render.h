// The picture as the monitor shows it: graphics modes at their own size,
// the text screen as 720 x 400 (9 x 16 cells) with blink, cursor and the
// mouse driver's pointer. Pixels are colour numbers with their palette, so
// a screenshot keeps what the program drew and the window can colour it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/machine.h"

namespace platform {

constexpr int kTextPixelWidth = 720;
constexpr int kTextPixelHeight = 400;
constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // colour numbers, row by row
    std::vector<Rgb> palette;          // one entry per colour number of the mode
};

// Which blinking parts are lit. Screenshots use the steady picture with
// everything lit.
struct BlinkPhase {
    bool characters_on = true;  // characters whose attribute has bit 7
    bool cursor_on = true;
    bool operator==(const BlinkPhase&) const = default;
};

// The phase at a clock tick: the cursor blinks about 4 times a second,
// blinking characters about twice, as on the VGA.
BlinkPhase BlinkPhaseAt(std::uint32_t ticks);

// Whether anything on screen depends on the blink phase: blinking
// characters, or a cursor that shows (one whose shape is empty does not).
bool HasBlinkingParts(const Machine& machine);

// The ticks from the machine's tick to the next at which a blinking part on
// the screen turns on or off; kNoBlink when nothing blinks.
inline constexpr int kNoBlink = 1 << 30;
int TicksToNextBlink(const Machine& machine);

// Draws the visible screen into `out` (reusing its storage).
void RenderPicture(const Machine& machine, BlinkPhase phase, Picture& out);

// Rows first <= y < end of a picture.
struct PictureRows {
    int first = 0, end = 0;
};

// Redraws in `out`, which shows the same screen in another blink phase,
// only the cells the phase changes: cheaper while a dialog waits. Returns
// the rows it drew in.
PictureRows RenderBlinking(const Machine& machine, BlinkPhase phase, Picture& out);

// What a text picture shows, cell by cell: the screen's characters, the
// cursor and the mouse pointer, in a blink phase.
struct TextLook {
    TextPage page{};
    int cursor_cell = -1, cursor_first = 0, cursor_last = 0;
    int pointer_cell = -1;
    BlinkPhase phase;
};
TextLook LookOfText(const Machine& machine, BlinkPhase phase);

// Redraws in `out`, which shows the text screen as `before`, only the cells
// that differ from it now, in `phase`: cheaper when a clock on the screen
// moves on. Returns the rows it drew in.
PictureRows RenderTextChanges(const Machine& machine, BlinkPhase phase, const TextLook& before, Picture& out);

// Where the mouse pointer is in the picture's pixels; text mode gives the
// top left of the cell under it.
struct PointerSpot {
    int x = 0, y = 0;
};
PointerSpot PointerPixel(const Machine& machine);

}  // namespace platform
