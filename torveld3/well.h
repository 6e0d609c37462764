// The well's shared tables: shapes from SHAPES.DAT, target words, compass.
#pragma once

namespace torveld3 {

// The BlockKind categories that the game tests; the other values only say
// that a code is none of these.
inline constexpr int kPointsItemKind = 2;
inline constexpr int kSpecialItemKind = 6;
inline constexpr int kLetterKind = 8;

// Reads SHAPES.DAT into Shapes and computes ShapeSize of shapes 0..27.
void LoadShapes();
// Fills TargetWords(1..50).
void FillTargetWords();
// Fills DirX/DirY for directions 1..8, clockwise from "up".
void FillDirections();

}  // namespace torveld3
