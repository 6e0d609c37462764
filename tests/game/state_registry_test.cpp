// Scripts read the game's state and set it by the names the game uses: every
// table and scalar is registered under its own name.
#include <gtest/gtest.h>

#include <string>

#include "platform/registry.h"
#include "torveld3/state.h"

namespace torveld3 {
namespace {

// The first half renders the state as JSON and looks up each listed name, so a lost name fails
// here while an extra one goes unnoticed. The second half pokes by name and reads the value back
// through G, which shows that a name reaches the live state and not merely an entry in the JSON.
TEST(GameState, EveryTableAndScalarIsRegisteredUnderItsName) {
    // Emptied first, so that a name left by an earlier test in the same process cannot satisfy the
    // search.
    platform::ClearRegistry();
    RegisterGameState();
    const std::string state = platform::StateJson();
    for (const char* name :
         {"PlayField", "Background", "ScreenShadow", "Shapes", "CurrentPiece", "NextPiece", "TargetWords",
          "WordTaken", "Score", "Level", "SpecialCountdown", "FallDeadline", "HighNames", "HighScores",
          "RowWeight", "CharTile", "BlockKind", "DirX", "DirY", "ShapeSize", "WordIndex", "WordLength",
          "WordCodes", "WordUsed", "WordsDone", "StartLevel", "FallInterval", "RowsThisLevel", "ReserveCount",
          "PreviewOn", "SoundOn", "ActiveSpecial", "SpecialX", "SpecialY", "GraphicsMode", "WriteProtected",
          "JobDeadline", "CountdownDeadline", "EventDeadline", "PauseStart",
          // the items, jobs, bonus and specials
          "GunKind", "PieceConsumed", "ItemPoints", "FillStackX", "FillStackHeight", "Job", "JobX", "JobY",
          "JobGrid", "JobTick", "EaterCount", "BuilderAlive", "BonusCode", "BonusX", "BonusY", "BonusTimed",
          "BonusMystery", "BonusTable", "BonusCount", "BonusWeight", "WandererDir", "HomingMode",
          "SnakeRingX", "SnakeRingY", "SnakeHead", "SnakeTail", "SnakeDir", "PaintCode", "PaintedCount"}) {
        // The quotes and colon make the match a whole key: without them "Job" would be found
        // inside "JobGrid" and "Level" inside "StartLevel".
        EXPECT_NE(state.find("\"" + std::string(name) + "\":"), std::string::npos) << name;
    }
    // Captureless lambdas convert to plain function pointers, and each reads G only when called,
    // after its poke.
    const struct {
        const char* poke;
        int (*read)();
        int value;
    } pokes[] = {
        {"BonusCode 60", [] { return static_cast<int>(G.BonusCode); }, 60},
        {"Job 3 15", [] { return static_cast<int>(G.Job(3)); }, 15},
        {"JobGrid 4 5 9", [] { return static_cast<int>(G.JobGrid(4, 5)); }, 9},
        {"SnakeDir 3", [] { return static_cast<int>(G.SnakeDir); }, 3},
        {"CurrentPiece.x 7", [] { return static_cast<int>(G.CurrentPiece.x); }, 7},
        {"CurrentPiece.y 3", [] { return static_cast<int>(G.CurrentPiece.y); }, 3},
        {"CurrentPiece.code 12", [] { return static_cast<int>(G.CurrentPiece.code); }, 12},
    };
    for (const auto& p : pokes) {
        std::string error;
        EXPECT_TRUE(platform::Poke(p.poke, error)) << p.poke << ": " << error;
        EXPECT_EQ(p.read(), p.value) << p.poke;
    }
    // G is global and still holds the poked values. The expectations above do not stop the test
    // when they fail, so this reset is reached even after a refused poke.
    static const GameState fresh;
    G = fresh;
}

}  // namespace
}  // namespace torveld3
