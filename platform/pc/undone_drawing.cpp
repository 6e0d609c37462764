#include "platform/pc/undone_drawing.h"

#include <algorithm>
#include <bitset>

#include "platform/pc/machine.h"
#include "platform/pc/render.h"
#include "platform/sys.h"

namespace platform {

namespace {

bool Watched(const Machine& m) {
    const UndoneDrawing& u = m.undone;
    return u.watching && m.mode != kTextScreen && u.at_idle.size() == m.pixels.size() &&
           u.overdrawn.size() == m.pixels.size();
}

// Ink drawn over and back to what it was when the program last waited.
template <typename Visit>
void ForEachUndone(const Machine& m, Visit visit) {
    const UndoneDrawing& u = m.undone;
    for (std::size_t i = 0; i < m.pixels.size(); ++i) {
        if (u.overdrawn[i] != 0 && m.pixels[i] == u.at_idle[i]) visit(i);
    }
}

}  // namespace

void NoteOverdraw(Machine& m, int x0, int y0, int x1, int y1) {
    if (!Watched(m)) return;
    UndoneDrawing& u = m.undone;
    u.drawn = true;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m.width);
    y1 = std::min(y1, m.height);
    // A colour the area already showed when the program waited is the
    // area's own (colour 0, the background of a text line): wiping to it and
    // drawing again, as a piece moved onto its own cells or a line of text
    // written anew, is no drawing to show.
    std::bitset<256> own;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) own.set(u.at_idle[static_cast<std::size_t>(y * m.width + x)]);
    }
    own.set(0);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto i = static_cast<std::size_t>(y * m.width + x);
            const std::uint8_t now = m.pixels[i];
            if (now != u.at_idle[i] && !own.test(now)) {
                u.overdrawn[i] = now;
                u.overdrawn_any = true;
            }
        }
    }
}

bool HasUndoneDrawing(const Machine& m) {
    if (!Watched(m) || !m.undone.overdrawn_any) return false;
    bool any = false;
    ForEachUndone(m, [&](std::size_t) { any = true; });
    return any;
}

void DrawUndone(const Machine& m, Picture& picture) {
    if (!Watched(m) || picture.pixels.size() != m.pixels.size()) return;
    ForEachUndone(m, [&](std::size_t i) { picture.pixels[i] = m.undone.overdrawn[i]; });
}

void StartDrawingStretch(Machine& m) {
    UndoneDrawing& u = m.undone;
    u.watching = true;
    if (u.drawn || u.at_idle.size() != m.pixels.size()) u.at_idle = m.pixels;
    if (u.overdrawn_any || u.overdrawn.size() != m.pixels.size()) u.overdrawn.assign(m.pixels.size(), 0);
    u.drawn = false;
    u.overdrawn_any = false;
}

}  // namespace platform
