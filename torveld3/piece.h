// The falling piece: fit test, drawing, moves and turns, the next piece.
#pragma once

#include "torveld3/state.h"

namespace torveld3 {

// Calls f(x + dx, y + dy) for every cell (dx, dy) of the shape so turned,
// dx outer and dy inner: the order in which a landing sets off items.
template <typename F>
void ForEachCell(int shape, int rotation, int x, int y, F f) {
    for (int dx = 0; dx <= 3; ++dx)
        for (int dy = 0; dy <= 3; ++dy)
            if (G.Shapes(shape, rotation, dx, dy) != 0) f(x + dx, y + dy);
}

// 1 when no cell of the piece so placed lies on a cell with PlayField > 0.
int FitsAt(int shape, int rotation, int x, int y);
void DrawPiece(int shape, int rotation, int x, int y, int code);
void ErasePiece(int shape, int rotation, int x, int y);
// Takes the piece's cells out of PlayField and erases them.
void RemovePiece(int shape, int rotation, int x, int y);

// Moves of CurrentPiece; a move that does not fit does nothing.
void MoveUp();
void MoveDown();
void TurnForward();
void TurnBack();
// Set StepBlocked to 1 when refused.
void StepForward();
void StepBack();
void HardDrop();

void ChooseNextPiece();

}  // namespace torveld3
