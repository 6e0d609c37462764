// The well's shared tables: shapes from SHAPES.DAT, target words, compass.
#pragma once

namespace torveld3 {

// The play area of PlayField: rows x 0..22 across which pieces travel, each of
// the ten columns y 1..10; walls, floor and outer band lie round it.
inline constexpr int kFirstRow = 0;
inline constexpr int kLastRow = 22;
inline constexpr int kFirstColumn = 1;
inline constexpr int kLastColumn = 10;
// The walls: a column on either side and the floor below the last row; two
// more rows and columns of wall beyond the floor and the right-hand wall.
inline constexpr int kLeftWall = kFirstColumn - 1;
inline constexpr int kRightWall = kLastColumn + 1;
inline constexpr int kFloorRow = kLastRow + 1;
inline constexpr int kOuterBand = 2;

// The BlockKind categories. The game tests only the points items, the special
// items and the collectable letters; the other values only say that a code is
// none of these, and are named after most of the codes they hold.
inline constexpr int kSceneryKind = 0;  // walls, frames, shots, creatures' pictures
inline constexpr int kBlockKind = 1;
inline constexpr int kPointsItemKind = 2;
inline constexpr int kDigitKind = 3;
inline constexpr int kPointsPictureKind = 4;
inline constexpr int kPlainTileKind = 5;  // letters not in the word, large digits, signs
inline constexpr int kSpecialItemKind = 6;
inline constexpr int kObstacleKind = 7;  // the wanderer, the snake, the filler block
inline constexpr int kLetterKind = 8;

// Reads SHAPES.DAT into Shapes and computes ShapeSize of shapes 0..27.
void LoadShapes();
// The target words, TargetWords(1..kWordCount).
inline constexpr int kWordCount = 50;

// Fills TargetWords(1..kWordCount).
void FillTargetWords();
// The compass directions of DirX/DirY as the screen shows them: up is smaller
// y, right is the fall direction (larger x); numbered clockwise.
enum Directions : int {
    kUp = 1,
    kUpRight = 2,
    kRight = 3,
    kDownRight = 4,
    kDown = 5,
    kDownLeft = 6,
    kLeft = 7,
    kUpLeft = 8,
};

// Fills DirX/DirY for directions 1..8, clockwise from "up".
void FillDirections();

}  // namespace torveld3
