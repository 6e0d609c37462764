/*
 * Keeps the score and level, draws the panel fields and sets up each new game. NewGame drives the
 * rest: it draws and clears the well, resets the counters and the word, then lets LevelUp set the
 * level, fall speed and status line before the panel and the starting pile are drawn. The drawing
 * methods show what G holds when they are called, so the state must change before the matching
 * draw.
 */
#include "torveld3/score.h"

#include <cmath>
#include <string>

#include "platform/sys.h"
#include "torveld3/bonus.h"
#include "torveld3/display.h"
#include "torveld3/effects.h"
#include "torveld3/event_reset.h"
#include "torveld3/game_loop.h"
#include "torveld3/jobs.h"
#include "torveld3/lasting_modes.h"
#include "torveld3/panel_outline.h"
#include "torveld3/sound.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"
#include "torveld3/title.h"
#include "torveld3/well.h"
#include "torveld3/word_completion.h"
#include "torveld3/word_frame.h"

namespace torveld3 {

namespace {

constexpr int kStatusRow = 14;
constexpr int kStatusDrop = 4;  // the status line sits 4 pixels below the grid

// Text on the status line: tiles straight to the screen, not through the
// shadow grid; characters without a tile are skipped.
void DrawStatusText(const std::string& text, int p) {
    for (std::size_t i = 1; i <= text.size(); ++i) {
        const int t = G.CharTile(static_cast<unsigned char>(text[i - 1]));
        if (t == kEmptyCell) continue;
        SysPutImage(kCellPixels * (p + static_cast<int>(i)), kCellPixels * kStatusRow + kStatusDrop,
                    G.TileStore.Words(), kWordsPerTile * t, PutAction::kCopy);
    }
}

// WordIndex has to be drawn before BuildBlockKinds, which takes the word, its length and its tile
// codes from it.
void StartFirstWord() {
    for (int i = 1; i <= G.WordLength; ++i) G.WordTaken(i) = 0;
    G.WordIndex = static_cast<int16_t>(RandomInt(kWordCount));
    G.WordsDone = 0;
    G.WordUsed.Fill(0);
    BuildBlockKinds();
}

}  // namespace

void AddScore(int n) {
    G.Score += static_cast<int16_t>(n);
    DrawStatus();
}

void DrawStatus() {
    // The labels are written only at score 0, with L in cell 5 and SCORE in cells 9 to 13. The
    // level starts in cell 6 and the score's digits in cell 15.
    if (G.Score == 0) DrawStatusText("L   SCORE        ", 4);
    DrawStatusText(" " + std::to_string(G.Score) + " ", 13);
    DrawStatusText(std::to_string(G.Level) + " ", 5);
}

// The interval shrinks by 0.0029 seconds a level: 0.2971 at level 1, 0.155 at 50 and 0.0129 at 99.
// The limit of 99 in LevelUp keeps it above zero.
void SetFallInterval() {
    G.FallInterval = 0.3f - static_cast<float>(G.Level) * 0.29f / 100.0f;
    PlaySound(kTempo, 0);
}

void LevelUp() {
    if (G.Level >= 99) return;
    PlaySound(kLevelUp, 0);
    ++G.Level;
    DrawStatus();
    G.RowsThisLevel = 0;
    SetFallInterval();
    // Restarts the wait with the new interval, so the deadline set at the previous level no longer
    // applies.
    G.FallDeadline = SysTimer() + G.FallInterval;
}

void DrawPreview() {
    if (G.PreviewOn != 1) {
        SysPutImage(0, 143, G.PreviewSave.Words(), 0, PutAction::kCopy);
        return;
    }
    const ComingPiece& next = G.NextPiece;
    for (int dx = 0; dx <= 3; ++dx)
        for (int dy = 0; dy <= 3; ++dy) {
            // Switching the preview off restores the saved patch without touching ScreenShadow, so
            // the shadow may disagree with the screen here. Marking the cell unknown keeps a stale
            // entry from standing for what is shown.
            G.ScreenShadow(dx, 11 + dy) = kUnknownPicture;
            DrawCell(G.Shapes(next.shape, 0, dx, dy) > 0 ? next.code : kEmptyCell, dx, 11 + dy);
        }
    DrawOutline(0, 143, 51, 194, kOutlineColour);
}

void DrawSpecialIndicator() {
    if (G.ActiveSpecial != kNoSpecial) {
        DrawCell(G.ActiveSpecial, 5, 13);
        // The digit is found by adding the count to kDigit0, so the count has to lie in 0..9.
        // CountdownStep ends the special before a negative one is drawn.
        DrawCell(kDigit0 + G.SpecialCountdown, 6, 13);
    } else {
        DrawCell(kEmptyCell, 5, 13);
        DrawCell(kEmptyCell, 6, 13);
    }
    DrawOutline(64, 168, 91, 182, kOutlineColour);
}

void DrawReserve() {
    // The marks fill cells 8 to 10: a count of 2 lights 8 and 9 and blanks 10, and a count above 3
    // still shows three.
    for (int i = 1; i <= 3; ++i) DrawCell(G.ReserveCount >= i ? kLightning : kEmptyCell, 7 + i, 13);
    DrawOutline(103, 168, 143, 182, kOutlineColour);
}

void DrawWordStrip() {
    // The word counts as complete until the loop meets a letter not yet taken, so the flag is
    // worked out afresh on each draw. Drawing the strip can therefore set off RunWordCompletion.
    G.WordComplete = 1;
    for (int i = 1; i <= G.WordLength; ++i) {
        if (G.WordTaken(i) == 1) {
            DrawCell(G.WordCodes(i), 11 + i, 13);
        } else {
            G.WordComplete = 0;
            DrawCell(kEmptyCell, 11 + i, 13);
        }
    }
    if (G.WordComplete == 1) RunWordCompletion();
    DrawWordFrame();
}

// Later writes win: ranges first, then single codes, then the letters of the target word, and kPit
// last. kBlank, for instance, is a special item by its range and becomes scenery through its
// single entry, so moving a step can change a code's kind.
void BuildBlockKinds() {
    const std::string& word = G.TargetWords(G.WordIndex);
    G.WordLength = static_cast<int16_t>(word.size());

    auto& kind = G.BlockKind;
    auto range = [&](int first, int last, int value) {
        for (int c = first; c <= last; ++c) kind(c) = static_cast<int16_t>(value);
    };
    range(kEmptyCell, kGreyBlock, kBlockKind);
    range(kPointsItemWorth1, kPointsItemWorth10, kPointsItemKind);
    range(kDigit0, kDigit9, kDigitKind);
    range(kFillItem, kTreasure, kSpecialItemKind);
    range(kPointsPictureX1, kPointsPictureX10, kPointsPictureKind);
    range(kHammer, kBlank, kSpecialItemKind);
    range(kLetterA, kComma, kPlainTileKind);
    // In this order: a code named twice takes the later kind.
    static constexpr int kSingles[][2] = {{kFillerBlock, kObstacleKind},
                                          {kEraseFlash, kObstacleKind},
                                          {kWanderer, kObstacleKind},
                                          {kWall, kSceneryKind},
                                          {kBlank, kSceneryKind},
                                          {kMysteryBox, kSpecialItemKind},
                                          {kPit, kObstacleKind},
                                          {kQuestionMark, kLetterKind},
                                          {kPanelFrame, kSceneryKind},
                                          {kCaret, kSceneryKind},
                                          {kCoiledSnake, kSpecialItemKind},
                                          {kSnake, kObstacleKind},
                                          {kWarningJaws, kSpecialItemKind},
                                          {kDiagonalCross, kSpecialItemKind},
                                          {kBlockVanishingFirstStage, kSceneryKind},
                                          {kBlockVanishingLastStage, kSceneryKind},
                                          {kEater, kSceneryKind},
                                          {kLaserGun, kSpecialItemKind},
                                          {kLaserShot, kSceneryKind},
                                          {kBugSpray, kSpecialItemKind},
                                          {kSprayShot, kSceneryKind},
                                          {kEatersEgg, kSceneryKind},
                                          {kColourRunBlockThrees, kBlockKind},
                                          {kColourRunBlockFours, kBlockKind},
                                          {kHammer, kSpecialItemKind},
                                          {kBuilder, kSceneryKind},
                                          {kBuildersBlockRedBricks, kBlockKind},
                                          {kBuildersBlockBrownBricks, kBlockKind},
                                          {kShooter, kSpecialItemKind},
                                          {kThief, kSpecialItemKind},
                                          {kShootersBlock, kBlockKind},
                                          {kBlockGun, kSpecialItemKind},
                                          {kGunBlock, kBlockKind},
                                          {kRainbowStar, kSpecialItemKind},
                                          {kRainbowBlock, kBlockKind},
                                          {kLockedBlock, kSpecialItemKind},
                                          {kGrimFace, kSpecialItemKind}};
    for (const auto& [code, value] : kSingles) kind(code) = static_cast<int16_t>(value);

    for (int i = 1; i <= G.WordLength; ++i) {
        const int a = static_cast<unsigned char>(word[static_cast<std::size_t>(i - 1)]);
        const int b = G.CharTile(a);
        if (b == kEmptyCell) {  // the character has no tile
            SysPrint(std::to_string(a), true);
            SysStop();
        }
        G.WordCodes(i) = static_cast<int16_t>(b);
        // Lifts the word's letters out of the plain-tile range; letters that are not in the word
        // stay plain tiles.
        kind(b) = kLetterKind;
    }
    kind(kPit) = kSpecialItemKind;
}

// The walls round the well and the cells beyond them hold kWall, so every
// test for an occupied cell stops there.
void DrawField() {
    for (int x = kFirstRow; x <= kFloorRow; ++x) {
        G.PlayField(x, kLeftWall) = kWall;
        G.PlayField(x, kRightWall) = kWall;
    }
    for (int y = kLeftWall; y <= kRightWall; ++y) G.PlayField(kFloorRow, y) = kWall;
    G.ScreenShadow.Fill(kUnknownPicture);
    for (int x = kFirstRow; x <= kFloorRow + kOuterBand; ++x)
        for (int y = kRightWall + 1; y <= kRightWall + kOuterBand; ++y) G.PlayField(x, y) = kWall;
    for (int y = kLeftWall; y <= kRightWall + kOuterBand; ++y)
        for (int x = kFloorRow + 1; x <= kFloorRow + kOuterBand; ++x) G.PlayField(x, y) = kWall;
    for (int x = kFirstRow; x <= kFloorRow; ++x)
        for (int y = kLeftWall; y <= kRightWall; ++y) RedrawCell(x, y);
}

// Empties only the inside of the well, so the walls set by DrawField stay. JobGrid is zeroed along
// with ClearJobs, so no cell keeps a pointer to a job of the last game.
void ClearField() {
    for (int x = kFirstRow; x <= kLastRow; ++x)
        for (int y = kFirstColumn; y <= kLastColumn; ++y) {
            G.PlayField(x, y) = kEmptyCell;
            G.Background(x, y) = kEmptyCell;
            G.JobGrid(x, y) = 0;
            EraseCell(x, y);
        }
    ClearJobs();
    G.BonusCode = kNoBonus;
}

void BuildStartingPile() {
    // Halves go to the even number under the default rounding: level 25 gives n = 2, so 20 tries
    // in the two rows next to the floor. At n = 0 the loop does not run and RandomInt is not
    // called with 0.
    const int n = static_cast<int>(std::nearbyint(G.Level / 10.0));
    for (int i = 0; i < n * 10; ++i) {
        const int x = kFloorRow - RandomInt(n);
        const int y = RandomInt(kLastColumn);
        // A try that hits a taken cell is lost, so the pile has at most n * 10 cells.
        if (G.PlayField(x, y) != kEmptyCell) continue;
        int code = RandomInt(kGreyBlock);
        // Above level 50 a special block may replace the plain one, with a chance of 1 in 110 -
        // Level: 1 in 50 at level 60 and 1 in 11 at 99.
        if (G.Level > 50 && RandomInt(110 - G.Level) == 1)
            code = RandomInt(2) == 1 ? kColourRunBlockPairs : kRainbowBlock;
        G.PlayField(x, y) = static_cast<int16_t>(code);
        RedrawCell(x, y);
    }
}

void NewGame() {
    TitleScreen();
    SysCls();
    DrawField();
    // Saved before any preview is drawn in this game; DrawPreview puts this patch back while the
    // preview is off.
    SysGetImage(0, 143, 51, 194, G.PreviewSave.Words(), 0);
    G.NextPiece = {1, kOrangeBlock};
    ClearField();
    // Has to be 0 before LevelUp runs, because DrawStatus writes its labels only at that score.
    G.Score = 0;
    G.ReserveCount = 0;
    G.RowsThisLevel = 0;
    // One below the start, because LevelUp raises it again and sets the fall interval and status
    // line with it.
    G.Level = static_cast<int16_t>(G.StartLevel - 1);
    ResetEventState();
    StartFirstWord();
    G.ActiveSpecial = kNoSpecial;

    // Sound is held off around LevelUp, which plays sounds of its own, and the player's setting is
    // put back afterwards.
    const int16_t sound = G.SoundOn;
    G.SoundOn = 0;
    LevelUp();
    DrawReserve();
    DrawSpecialIndicator();
    DrawWordStrip();
    G.SoundOn = sound;

    // Depends on the level that LevelUp has just set.
    BuildStartingPile();
    DrawBonus();
}

}  // namespace torveld3
