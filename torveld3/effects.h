// What items do when a landing piece covers them or when they go off,
// the guns, the settle charges and the fill routines the effects share.
#pragma once

namespace torveld3 {

// A landing piece's cell covers the item at (x, y).
void TriggerItem(int x, int y);
// Runs of the colour-run piece codes 112, 113, 114 through the piece's anchor.
void ColourRuns();
// The bonus in place goes off by itself.
void TriggerBonus();
// The F key with a gun in force.
void FireGun();
// The Insert key: every block of the well drops to rest.
void SettleAll();
void SettleColumn(int y);

// Scan-line fills inside x1..x2, y1..y2 from (sx, sy).
void FloodFillBlocks(int x1, int y1, int x2, int y2, int sx, int sy, int code);
void FloodFillEmpty(int x1, int y1, int x2, int y2, int sx, int sy, int code);
// Pushes a pending span start; false (nothing written) when the stack is full.
bool PushFill(int x, int y);
// Fills empty, weight-1 and 114 cells; code <= 0 draws points codes 10..19.
void FillArea(int x1, int y1, int x2, int y2, int code);

}  // namespace torveld3
