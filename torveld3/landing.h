// Landing: items under the piece, the merge, full rows with their points.
#pragma once

namespace torveld3 {

void LandPiece();
void MergePiece(int shape, int rotation, int x, int y, int code);
// Sum of RowWeight over the ten cells of row x; full at 10 or more.
int RowFill(int x);
// Clears full rows from x0 to the floor.
void ClearFullRows(int x0);

}  // namespace torveld3
