// The game core's state: the well and its grids, the shape and code tables,
// the pieces, the target word, the scalars, the deadlines of the game loop,
// the tile and sound tables, and the settings and high scores of the front
// end. One object for the whole run (see state.h); nothing is allocated
// during play. Integers are 16-bit as the DOS program held them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/table.h"
#include "torveld3/tile_codes.h"

namespace torveld3 {

using platform::Table1;
using platform::Table2;
using platform::Table4;

// A cell grid of the well with its margins and outer band.
using WellGrid = Table2<int16_t, -2, 25, -2, 13>;
// A grid over the screen's cells (wider than the visible 24 x 15).
using ScreenGrid = Table2<int16_t, 0, 25, 0, 21>;

// The values of GraphicsMode, as the configuration sets them; kNoGraphicsMode
// until it has.
enum GraphicsModes : int16_t { kNoGraphicsMode = 0, kCga = 1, kEga = 2, kVga = 4 };

struct FallingPiece {
    int16_t shape = 0;     // 0..27
    int16_t rotation = 0;  // 0..3
    int16_t x = 0;         // box cell (0, 0) along the fall axis
    int16_t y = 0;         // box cell (0, 0) across the well
    int16_t code = 0;      // block code written when it lands, and its tile
};

struct ComingPiece {
    int16_t shape = 0;
    int16_t code = 0;
};

struct CoreState {
    // ---- The well --------------------------------------------------------
    WellGrid PlayField;       // block codes; > 0 occupies the cell
    WellGrid Background;      // items lying in empty cells
    ScreenGrid ScreenShadow;  // tile each screen cell shows, kUnknownPicture = draw anyway

    // ---- Shapes and per-code tables ---------------------------------------
    Table4<int16_t, 0, 50, 0, 3, 0, 3, 0, 3> Shapes;  // (shape, rotation, dx, dy)
    Table1<int16_t, 0, 50> ShapeSize;
    Table1<int16_t, 0, kTileCount - 1> BlockKind;
    Table1<int16_t, 0, kTileCount - 1> RowWeight;
    Table1<int16_t, 0, 255> CharTile;  // character code -> tile, 0 = none

    FallingPiece CurrentPiece;
    ComingPiece NextPiece;

    // ---- Target word -------------------------------------------------------
    Table1<std::string, 0, 50> TargetWords;  // entry 0 is never read
    int16_t WordIndex = 1;
    int16_t WordLength = 0;
    Table1<int16_t, 1, 10> WordCodes;
    Table1<int16_t, 1, 10> WordTaken;
    Table1<int16_t, 1, 50> WordUsed;
    int16_t WordsDone = 0;
    int16_t WordComplete = 0;
    // Corners of the word strip's frame as last drawn; all 0 before the first.
    int16_t WordFrameLeft = 0;
    int16_t WordFrameTop = 0;
    int16_t WordFrameRight = 0;
    int16_t WordFrameBottom = 0;

    // ---- Compass steps for directions 1..8 ----------------------------------
    Table1<int16_t, 1, 8> DirX;
    Table1<int16_t, 1, 8> DirY;

    // ---- Scalar game state ------------------------------------------------------
    int32_t Score = 0;
    int16_t Level = 0;
    int16_t StartLevel = 1;
    float FallInterval = 0.3f;
    int16_t RowsThisLevel = 0;
    int16_t ReserveCount = 0;
    int16_t PreviewOn = 0;
    int16_t SoundOn = 0;
    int16_t ActiveSpecial = 0;
    int16_t SpecialX = 0;
    int16_t SpecialY = 0;
    int16_t SpecialCountdown = 0;

    int16_t StepBlocked = 0;  // the last StepForward/StepBack was refused

    // ---- Game loop: deadlines in seconds since midnight -----------------------------
    float FallDeadline = 0.0f;
    float JobDeadline = 0.0f;
    float CountdownDeadline = 0.0f;
    float EventDeadline = 0.0f;
    float PauseStart = 0.0f;

    // ---- Key strings as SysInkey returns them -------------------------------------------
    std::string KeyUp, KeyDown, KeyLeft, KeyRight, KeyEnd, KeyInsert, KeyEsc, KeyBackspace;

    // ---- Display and sound -------------------------------------------------------------
    int16_t GraphicsMode = kNoGraphicsMode;  // kCga, kEga or kVga
    Table1<int16_t, 0, 20000> TileStore;     // tile k from word 90 k
    Table1<int16_t, 0, 20000> ScrollImage;   // the well's picture while rows clear
    Table1<int16_t, 0, 2000> PreviewSave;    // the screen behind the preview box
    Table1<std::string, 0, 84> NoteText;     // "0".."84"

    // ---- Front end -------------------------------------------------------------------
    int16_t WriteProtected = 0;            // 1: the high-score file is never written
    Table1<std::string, 0, 5> HighNames;   // 1..4 best first, 5 pushed out
    Table1<std::string, 0, 5> HighScores;  // scores as decimal texts
};

}  // namespace torveld3
