/*
 * Runs the special modes, one at a time. StartSpecial ends the mode in force, records the new
 * code, place and countdown, and sets up what the mode needs; the two tick functions act around
 * each fall step, and EndSpecial undoes or settles the mode. They share ActiveSpecial, SpecialX
 * and SpecialY, which must always describe the mode that is in the well, since the steps and the
 * clean-up find its cells through them.
 */
#include "torveld3/lasting_modes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "general/general.h"
#include "platform/sys.h"
#include "torveld3/bonus.h"
#include "torveld3/display.h"
#include "torveld3/effects.h"
#include "torveld3/game_loop.h"
#include "torveld3/message.h"
#include "torveld3/piece.h"
#include "torveld3/score.h"
#include "torveld3/sound.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"
#include "torveld3/well.h"

namespace torveld3 {

namespace {

// The snake's cells, SnakeRingX/SnakeRingY 0..10, used round and round.
constexpr int kSnakeRingLength = 11;

void PlaceSpecialBlock(int code, int x, int y) {
    G.PlayField(x, y) = static_cast<int16_t>(code);
    DrawCell(code, x, y);
}

void PaintEmptyCells() {
    do {
        // Draws again until the code is a special item's picture, so BuildBlockKinds must have
        // filled the kinds first or the loop finds no end.
        G.PaintCode = static_cast<int16_t>(RandomInt(kComma));
    } while (G.BlockKind(G.PaintCode) != kSpecialItemKind);
    G.PaintedCount = 0;
    for (int y = kFirstColumn; y <= kLastColumn; ++y) {
        // Each column is painted down to its first occupied cell, with the wall below the well as
        // the last stop; holes under blocks get no paint. PlayField stays empty, so the paint does
        // not hinder the piece.
        for (int x = 0; G.PlayField(x, y) == kEmptyCell; ++x) {
            DrawCell(G.PaintCode, x, y);
            ++G.PaintedCount;
        }
    }
}

void ReportEfficiency() {
    int m = 0;
    for (int y = kFirstColumn; y <= kLastColumn; ++y) {
        for (int x = kFirstRow; x <= kLastRow; ++x) {
            // Count before erasing, since EraseCell takes away the picture being counted.
            if (G.ScreenShadow(x, y) == G.PaintCode) ++m;
            EraseCell(x, y);
        }
    }
    const int e = PaintEfficiency(m, G.PaintedCount);
    // 80 percent pays 4000 and 90 pays 4500; from 91 on it is a flat 10000.
    const int bonus = e > 90 ? 10000 : 50 * e;
    AddScore(bonus);
    std::string text = EfficiencyText(e, bonus);
    ShowMessage(text, /*waitForKey=*/1, /*restore=*/1);
}

// The homing block steers the piece's y towards the special's or away from it.
void HomingStep() {
    FallingPiece& p = G.CurrentPiece;
    // The second column of the piece's box is what gets lined up with the special.
    const int w = p.y + 1;
    if (G.HomingMode == kHomingTowards) {
        if (w < G.SpecialY) MoveDown();
        // p refers to the live piece, so this sees the result of MoveDown: from 4 towards 5 the
        // piece moves to 5 and then stays.
        if (G.SpecialY < p.y + 1) MoveUp();
    } else if (G.HomingMode == kHomingAway) {
        if (w < G.SpecialY) {
            MoveUp();
        } else {
            // A piece level with the special also moves down, so it does not rest there.
            MoveDown();
        }
    }
}

// A step in its direction; a blocked wanderer stays and picks a new one.
void WandererStep() {
    const int tx = G.SpecialX + G.DirX(G.WandererDir);
    const int ty = G.SpecialY + G.DirY(G.WandererDir);
    // Rows 0 to 3 are barred; the side walls and the floor stop it as occupied cells. The new
    // direction is first tried on the next tick.
    if (tx < 4 || G.PlayField(tx, ty) > 0 || G.Background(tx, ty) > 0) {
        G.WandererDir = static_cast<int16_t>(RandomInt(8));
        return;
    }
    G.PlayField(G.SpecialX, G.SpecialY) = kEmptyCell;
    EraseCell(G.SpecialX, G.SpecialY);
    PlaceSpecialBlock(kWanderer, tx, ty);
    G.SpecialX = static_cast<int16_t>(tx);
    G.SpecialY = static_cast<int16_t>(ty);
}

bool SnakeMayEnter(int x, int y) {
    if (x < 4 || x > kLastRow || y < kFirstColumn || y > kLastColumn) return false;
    const int f = G.PlayField(x, y);
    // Empty cells and the blocks up to grey may be entered, so the snake eats through a pile: its
    // tail later leaves those cells empty. Its own body does not block it, but a background item
    // does.
    return (f <= kGreyBlock || f == kSnake) && G.Background(x, y) <= 0;
}

// The head moves on and the tail follows; a blocked snake turns instead.
void SnakeStep() {
    const int tx = G.SpecialX + G.DirX(G.SnakeDir);
    const int ty = G.SpecialY + G.DirY(G.SnakeDir);
    if (!SnakeMayEnter(tx, ty)) {
        // Two or six steps round the compass: a quarter turn either way.
        int dir = G.SnakeDir + 4 * RandomInt(2) - 2;
        // Directions run from 1 to 8, so 7 turns to 9 - 8 = 1 or 13 - 8 = 5.
        if (dir > kUpLeft) dir -= 8;
        G.SnakeDir = static_cast<int16_t>(dir);
        return;
    }
    const int tailX = G.SnakeRingX(G.SnakeTail);
    const int tailY = G.SnakeRingY(G.SnakeTail);
    // The tail is emptied before the head is placed; if the head enters the tail's cell, the new
    // block survives.
    G.PlayField(tailX, tailY) = kEmptyCell;
    EraseCell(tailX, tailY);
    G.SnakeTail = static_cast<int16_t>((G.SnakeTail + 1) % kSnakeRingLength);
    PlaceSpecialBlock(kSnake, tx, ty);
    // Head and tail advance together, 10 being followed by 0, so the number of ring entries in use
    // stays the same.
    G.SnakeHead = static_cast<int16_t>((G.SnakeHead + 1) % kSnakeRingLength);
    G.SnakeRingX(G.SnakeHead) = static_cast<int16_t>(tx);
    G.SnakeRingY(G.SnakeHead) = static_cast<int16_t>(ty);
    G.SpecialX = static_cast<int16_t>(tx);
    G.SpecialY = static_cast<int16_t>(ty);
}

// The beam runs diagonally against the fall for at most as many cells as the
// countdown shows, or until a block or the well's top stops it; then it falls
// straight to the first block and leaves a block of its own in front of it.
void ShooterStep() {
    int px = G.SpecialX;
    int py = G.SpecialY;
    // Gives 1 or -1, one diagonal or the other.
    int dy = 3 - 2 * RandomInt(2);
    int dx = -1;
    const int limit = G.SpecialCountdown;
    int n = 1;
    // The test on dx lets the beam leave the shooter's own cell, which is not empty.
    while (G.PlayField(px, py) == kEmptyCell || dx == -1) {
        DrawCell(kShootersBlock, px, py);
        RedrawCell(px, py);
        px += dx;
        py += dy;
        ++n;
        if (dx == -1) {
            const int f = G.PlayField(px, py);
            // Blocks left by earlier shots let the diagonal beam pass. With a countdown of 9 it
            // gets at most 8 cells away, as the ninth step makes n 10 and is taken back.
            if ((f > 0 && f != kShootersBlock) || px < 4 || n > limit) {
                px -= dx;
                py -= dy;
                dx = 1;
                dy = 0;
            }
        }
    }
    // The loop ended on an occupied cell, so one step back is the cell in front of it.
    px -= dx;
    py -= dy;
    if (G.PlayField(px, py) == kEmptyCell && G.Background(px, py) == kEmptyCell) {
        G.PlayField(px, py) = kShootersBlock;
        RedrawCell(px, py);
    }
}

}  // namespace

std::string EfficiencyText(int efficiency, int bonus) {
    // The space between two bars gives the blank line; MessageLines would not make one out of two
    // adjoining bars.
    return "EFFICIENCY| |" + general::NumberText(efficiency) + "% | |Bonus" + general::NumberText(bonus);
}

int PaintEfficiency(int stillPainted, int painted) {
    // Nothing painted, nothing covered: no efficiency to reward.
    if (painted <= 0) return 0;
    // 120 cells painted and 6 still showing give 100 - 5 = 95.
    const float e = 100.0f - 100.0f * static_cast<float>(stillPainted) / static_cast<float>(painted);
    // Cells showing the paint's code without having been painted must not
    // push the share below nothing.
    return std::max(0, static_cast<int>(std::nearbyint(e)));
}

void StartSpecial(int code, int x, int y) {
    if (G.SoundOn == 1) SysSound(400, 0.1);
    // Must come before the fields below change, because the clean-up reads the old mode's code and
    // place from them.
    EndSpecial();
    RemoveBonus();
    G.ActiveSpecial = static_cast<int16_t>(code);
    G.SpecialX = static_cast<int16_t>(x);
    G.SpecialY = static_cast<int16_t>(y);
    // Also the shooter's range, and shown as a single digit by the indicator.
    G.SpecialCountdown = 9;
    DrawSpecialIndicator();
    switch (code) {
        case kTwoWayArrow:
            G.FallInterval = 1.0f;
            PlaySound(kTempo, 0);
            break;
        case kRainbowStar:
            G.NextPiece.code = kRainbowBlock;
            DrawPreview();
            break;
        case kLockedBlock:
            G.NextPiece.code = kLockedBlock;
            DrawPreview();
            break;
        case kPit:
            // The pit lies in Background, not PlayField, so the piece can move over it and sets it
            // off by landing there.
            G.Background(x, y) = kPit;
            EraseCell(x, y);
            break;
        case kHomingBlock:
            PlaceSpecialBlock(kHomingBlock, x, y);
            G.HomingMode = static_cast<int16_t>(RandomInt(2));  // kHomingTowards or kHomingAway
            break;
        case kShooter:
            PlaceSpecialBlock(kShooter, x, y);
            break;
        case kWanderer:
            PlaceSpecialBlock(kWanderer, x, y);
            // kDownLeft, kLeft or kUpLeft: against the fall.
            G.WandererDir = static_cast<int16_t>(kDown + RandomInt(3));
            break;
        case kSnake:
            // Five entries, slots 1 to 5, all start on one cell and spread out as the head moves.
            G.SnakeHead = 5;
            G.SnakeTail = 1;
            for (int i = 1; i <= 5; ++i) {
                G.SnakeRingX(i) = static_cast<int16_t>(x);
                G.SnakeRingY(i) = static_cast<int16_t>(y);
            }
            PlaceSpecialBlock(kSnake, x, y);
            G.SnakeDir = kLeft;
            break;
        case kPaintBrush:
            PaintEmptyCells();
            break;
        default:
            break;
    }
}

void EndSpecial() {
    if (G.ActiveSpecial == kNoSpecial) return;
    if (G.SoundOn == 1) SysSound(600, 0.1);
    switch (G.ActiveSpecial) {
        case kTwoWayArrow:
            // Goes back to the level's own interval; speed gained from rows cleared since the
            // level began is not restored.
            SetFallInterval();
            break;
        case kPit:
            G.Background(G.SpecialX, G.SpecialY) = kEmptyCell;
            EraseCell(G.SpecialX, G.SpecialY);
            break;
        case kWanderer:
            G.PlayField(G.SpecialX, G.SpecialY) = kEmptyCell;
            EraseCell(G.SpecialX, G.SpecialY);
            break;
        case kSnake:
            // Walks from tail to head round the ring, the head included, and turns the body into
            // ordinary blocks of random colours.
            for (int i = G.SnakeTail;; i = (i + 1) % kSnakeRingLength) {
                const int code = RandomInt(kGreyBlock);
                G.PlayField(G.SnakeRingX(i), G.SnakeRingY(i)) = static_cast<int16_t>(code);
                DrawCell(code, G.SnakeRingX(i), G.SnakeRingY(i));
                if (i == G.SnakeHead) break;
            }
            break;
        case kHomingBlock:
        case kShooter:
            // The block stays in the well as a plain red one.
            PlaceSpecialBlock(kRedBlock, G.SpecialX, G.SpecialY);
            break;
        case kPaintBrush:
            // Runs while ActiveSpecial is still kPaintBrush, which ShowMessage checks to hold the
            // panel for a second.
            ReportEfficiency();
            break;
        default:
            break;
    }
    G.ActiveSpecial = kNoSpecial;
    DrawSpecialIndicator();
}

void SpecialTickBefore() {
    switch (G.ActiveSpecial) {
        case kTurningArrow:
            TurnForward();
            break;
        case kHomingBlock:
            HomingStep();
            break;
        case kTwoWayArrow:
            PlaySound(kTwoWayStep, 0);
            break;
        default:
            break;
    }
}

void SpecialTickAfter() {
    switch (G.ActiveSpecial) {
        case kWanderer:
            WandererStep();
            break;
        case kSnake:
            SnakeStep();
            break;
        case kShooter:
            ShooterStep();
            break;
        default:
            break;
    }
}

}  // namespace torveld3
