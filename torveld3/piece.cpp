/*
 * Moves the falling piece and chooses the next one. The moves and turns pass a candidate place to
 * MoveTo, which tests it and then erases, stores and redraws; HardDrop does the same for a whole
 * fall at once. The falling piece is not in PlayField until it lands, so it cannot block itself.
 */
#include "torveld3/piece.h"

#include "torveld3/display.h"
#include "torveld3/game_loop.h"
#include "torveld3/state.h"

namespace torveld3 {

namespace {

// The box is four cells square and may have empty edges, so it can overhang the well: at y = -2
// just its last column lies in column 1.
constexpr int kBoxFirstX = -2, kBoxLastX = 22;
constexpr int kBoxFirstY = -2, kBoxLastY = 10;

// Moves CurrentPiece to the candidate place when it fits there.
bool MoveTo(int rotation, int x, int y) {
    FallingPiece& p = G.CurrentPiece;
    if (FitsAt(p.shape, rotation, x, y) == 0) return false;
    // Erase with the old place before the fields are overwritten.
    ErasePiece(p.shape, p.rotation, p.x, p.y);
    p.rotation = static_cast<int16_t>(rotation);
    p.x = static_cast<int16_t>(x);
    p.y = static_cast<int16_t>(y);
    DrawPiece(p.shape, p.rotation, p.x, p.y, p.code);
    return true;
}

}  // namespace

int FitsAt(int shape, int rotation, int x, int y) {
    // A piece's box never stands beyond these (its cells would reach the
    // walls, the floor or past the margins); the bound also stops a drop or
    // a fall of a piece whose cells never meet anything.
    if (x < kBoxFirstX || x > kBoxLastX || y < kBoxFirstY || y > kBoxLastY) return 0;
    for (int dx = 0; dx <= 3; ++dx)
        for (int dy = 0; dy <= 3; ++dy)
            if (G.Shapes(shape, rotation, dx, dy) != 0 && G.PlayField(x + dx, y + dy) > 0) return 0;
    return 1;
}

void DrawPiece(int shape, int rotation, int x, int y, int code) {
    ForEachCell(shape, rotation, x, y, [code](int cx, int cy) { DrawCell(code, cx, cy); });
}

void ErasePiece(int shape, int rotation, int x, int y) {
    ForEachCell(shape, rotation, x, y, [](int cx, int cy) { EraseCell(cx, cy); });
}

void RemovePiece(int shape, int rotation, int x, int y) {
    ForEachCell(shape, rotation, x, y, [](int cx, int cy) {
        if (G.PlayField(cx, cy) > 0) G.PlayField(cx, cy) = 0;
        EraseCell(cx, cy);
    });
}

void MoveUp() {
    const FallingPiece& p = G.CurrentPiece;
    MoveTo(p.rotation, p.x, p.y - 1);
}

void MoveDown() {
    const FallingPiece& p = G.CurrentPiece;
    MoveTo(p.rotation, p.x, p.y + 1);
}

void TurnForward() {
    const FallingPiece& p = G.CurrentPiece;
    MoveTo((p.rotation + 1) % 4, p.x, p.y);
}

void TurnBack() {
    const FallingPiece& p = G.CurrentPiece;
    MoveTo(p.rotation == 0 ? 3 : p.rotation - 1, p.x, p.y);
}

void StepForward() {
    // Cleared first, so the flag tells about this call alone.
    G.StepBlocked = 0;
    const FallingPiece& p = G.CurrentPiece;
    if (!MoveTo(p.rotation, p.x + 1, p.y)) G.StepBlocked = 1;
}

void StepBack() {
    G.StepBlocked = 0;
    const FallingPiece& p = G.CurrentPiece;
    // At row 0 nothing moves, yet StepBlocked stays 0.
    if (p.x <= 0) return;
    if (!MoveTo(p.rotation, p.x - 1, p.y)) G.StepBlocked = 1;
}

void HardDrop() {
    FallingPiece& p = G.CurrentPiece;
    // Tested before erasing, so a piece already at rest is left as drawn and the loop below can
    // take its first step untested.
    if (FitsAt(p.shape, p.rotation, p.x + 1, p.y) == 0) return;
    ErasePiece(p.shape, p.rotation, p.x, p.y);
    do {
        ++p.x;
    } while (FitsAt(p.shape, p.rotation, p.x + 1, p.y) == 1);
    DrawPiece(p.shape, p.rotation, p.x, p.y, p.code);
}

void ChooseNextPiece() {
    ComingPiece& next = G.NextPiece;
    int s = 0;
    // True for 1 to 9, so 9 times in 100 the shape comes evenly from all 28.
    if (RandomInt(100) < 10) {
        s = RandomInt(28) - 1;
    } else {
        const int n = RandomInt(7);
        // Drawing twice favours low numbers: shape 0 comes up in about 37 percent of these draws,
        // shape 6 in about 2.
        s = RandomInt(n) - 1;
    }

    if (G.ActiveSpecial != 35) next.shape = static_cast<int16_t>(s);
    if (G.ActiveSpecial == 56) next.shape = static_cast<int16_t>(RandomInt(7));
    // Gives shapes 21 to 27.
    if (G.ActiveSpecial == 137) next.shape = static_cast<int16_t>(28 - RandomInt(7));

    int code = RandomInt(9);
    if (G.ActiveSpecial == 38) code = RandomInt(10) + 9;
    else if (G.ActiveSpecial == 136) code = 136;

    // At level 50 this is a chance of 1 in 150; it overrides the code chosen above.
    const int t = RandomInt(200 - G.Level);
    if (t == 1 || G.ActiveSpecial == 135) code = 134;

    // Comes last, so for shape 0 it can replace any earlier choice: 1 time in 10 with 122, 3 times
    // in 10 with 112 to 114.
    if (next.shape == 0) {
        const int u = RandomInt(10);
        if (u == 1) code = 122;
        else if (u >= 2 && u <= 4) code = RandomInt(3) + 111;
    }
    next.code = static_cast<int16_t>(code);
}

}  // namespace torveld3
