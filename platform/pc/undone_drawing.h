// Drawing that the program undoes before it next waits: a shot's trail
// drawn and wiped in one go. On the PC the drawing took time and the
// monitor showed it; here it takes none, so the machine keeps what was
// drawn over since the last idle point and the window shows it for a
// frame. Only the window and the page watch: headless runs and screenshots
// never see it.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct Machine;
struct Picture;

struct UndoneDrawing {
    bool watching = false;                // set by a backend that presents
    std::vector<std::uint8_t> at_idle;    // the pixels when the program last waited
    std::vector<std::uint8_t> overdrawn;  // per pixel: ink drawn since then and drawn over; 0 none
    bool drawn = false;                   // anything drawn since the last idle point
    bool overdrawn_any = false;
};

// Before an operation draws over the pixels x0 <= x < x1, y0 <= y < y1.
void NoteOverdraw(Machine& machine, int x0, int y0, int x1, int y1);

// Whether ink drawn since the last idle point is gone again.
bool HasUndoneDrawing(const Machine& machine);
// Puts that ink back into `picture`, the machine's graphics picture.
void DrawUndone(const Machine& machine, Picture& picture);
// The program waits: a new stretch of drawing begins (and watching starts).
void StartDrawingStretch(Machine& machine);

}  // namespace platform
