// The scan-line flood fills and the rectangle fill shared by the item effects.
#pragma once

namespace torveld3 {

// Scan-line fills inside x1..x2, y1..y2 from (sx, sy).
void FloodFillBlocks(int x1, int y1, int x2, int y2, int sx, int sy, int code);
void FloodFillEmpty(int x1, int y1, int x2, int y2, int sx, int sy, int code);
// Pushes a pending span start; false (nothing written) when the stack is full.
bool PushFill(int x, int y);
// Fills empty, weight-1 and pairs colour-run cells; code <= 0 draws points items.
void FillArea(int x1, int y1, int x2, int y2, int code);

}  // namespace torveld3
