// The shape numbers of the hand-made test shapes, one set for every test
// well. Each well plants the cells it needs under these numbers: the core's
// well turns them through four rotations, the event well uses rotation 0.
#pragma once

namespace torveld3::testing {

inline constexpr int kSquare = 0;  // 2 x 2
inline constexpr int kDot = 1;     // one cell
inline constexpr int kBar = 2;     // a straight line of cells
inline constexpr int kCorner = 3;  // three cells in an L
inline constexpr int kEdge = 4;    // one cell at (0, 2): empty first columns across the well

}  // namespace torveld3::testing
