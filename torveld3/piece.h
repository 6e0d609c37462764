// The falling piece: fit test, drawing, moves and turns, the next piece.
#pragma once

namespace torveld3 {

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
