// A small well for the core's tests: a headless machine in the 256-colour
// mode, tiles that are solid squares of their own colour number (so a pixel
// tells which tile a cell shows), the fixed tables, a few hand-made shapes
// and the walls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/harness.h"
#include "platform/sys.h"
#include "test_shapes.h"
#include "tests/support/headless_run.h"
#include "torveld3/display.h"
#include "torveld3/game_loop.h"
#include "torveld3/score.h"
#include "torveld3/sound.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"
#include "torveld3/well.h"

namespace torveld3::testing {

// The test shapes here (rotation 0 drawn as rows dy 0..3 of columns dx 0..3):
// kDot is one cell at (1, 1); kBar four cells along the fall axis at dy 1,
// upright when turned; kSquare 2 x 2 at dx 1..2, dy 1..2 in every rotation;
// kEdge one cell at (0, 2).

inline void PlantShape(int shape, int rotation, std::initializer_list<std::pair<int, int>> cells) {
    for (int dx = 0; dx <= 3; ++dx)
        for (int dy = 0; dy <= 3; ++dy) G.Shapes(shape, rotation, dx, dy) = 0;
    for (auto [dx, dy] : cells) G.Shapes(shape, rotation, dx, dy) = 1;
}

inline void PlantTestShapes() {
    G.Shapes.Fill(0);
    for (int r = 0; r <= 3; ++r) {
        PlantShape(kDot, r, {{1, 1}});
        PlantShape(kSquare, r, {{1, 1}, {2, 1}, {1, 2}, {2, 2}});
        PlantShape(kEdge, r, {{0, 2}});
        if (r % 2 == 0) PlantShape(kBar, r, {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
        else PlantShape(kBar, r, {{1, 0}, {1, 1}, {1, 2}, {1, 3}});
    }
    G.ShapeSize.Fill(0);
    G.ShapeSize(kDot) = 1;
    G.ShapeSize(kBar) = 4;
    G.ShapeSize(kSquare) = 4;
    G.ShapeSize(kEdge) = 1;
}

// Tile k: a 13 x 13 square of colour k.
inline void MakeColourTiles() {
    for (int k = 0; k <= 139; ++k) {
        SysLine(0, 0, 12, 12, k, LineKind::kFilledBox);
        SysGetImage(0, 0, 12, 12, G.TileStore.Words(), 90 * k);
    }
    SysCls();
}

// The tile a screen cell shows, read from its pixels.
inline int TileShown(int x, int y) { return platform::PixelAt(13 * x + 6, 13 * y + 6); }

// Runs body in a fresh well; the test fails unless the run ends as
// `expected`. Returns the run's exit status.
inline int RunInWell(const std::function<void()>& body, std::string_view script = "",
                     torveld_test::Expected expected = torveld_test::kReturns,
                     std::source_location where = std::source_location::current()) {
    return torveld_test::RunProgram(
        script,
        [&] {
            static const GameState kFresh{};
            G = kFresh;
            SysSetMode(kVgaScreen);
            MakeColourTiles();
            FillRowWeight();
            FillCharTile();
            FillTargetWords();
            FillDirections();
            SetKeyStrings();
            BuildNoteText();
            PlantTestShapes();
            G.GraphicsMode = kVga;
            G.WordIndex = 1;
            BuildBlockKinds();
            DrawField();
            SysGetImage(0, 143, 51, 194, G.PreviewSave.Words(), 0);
            body();
        },
        expected, "", where);
}

// A row of blocks of code 1 in row x, leaving out the columns given.
inline void FillRow(int x, std::initializer_list<int> gaps = {}) {
    for (int y = 1; y <= 10; ++y) {
        bool gap = false;
        for (int g : gaps) gap = gap || g == y;
        if (!gap) G.PlayField(x, y) = kRedBlock;
    }
}

}  // namespace torveld3::testing
