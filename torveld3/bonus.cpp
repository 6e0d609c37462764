/*
 * Runs the single bonus item lying in the well, whose code, position and flags sit in the global
 * state G. RandomEvent rolls the dice and then places, moves, changes, replaces or sets off the
 * bonus. New codes come mostly from a shuffled pile that is refilled when it runs out, otherwise
 * from the points items, the letters of the target word or the question mark. Background holds the
 * bonus at (BonusX, BonusY), so a change of code or cell has to update that grid and the screen
 * together.
 */
#include "torveld3/bonus.h"

#include <cmath>

#include "platform/sys.h"
#include "torveld3/display.h"
#include "torveld3/effects.h"
#include "torveld3/game_loop.h"
#include "torveld3/sound.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"
#include "torveld3/well.h"

namespace torveld3 {

namespace {

// The higher the level, the more copies of the nastier bonuses in the pile.
int LevelShare(int divisor) {
    // Halves go to the even neighbour in the default rounding mode: level 10 with divisor 20 gives
    // 0.5 and so 0, level 30 gives 1.5 and so 2.
    return static_cast<int>(std::nearbyint(static_cast<double>(G.Level) / divisor));
}

// Worked out at a refill only, so a new level shows in the pile once the old cards are used up. At
// level 20 the shares are 4, 2 and 1, and the copies listed here grow from 93 at level 0 to 119.
void SetBonusWeights() {
    const int g5 = LevelShare(5);
    const int g10 = LevelShare(10);
    const int g20 = LevelShare(20);
    struct Weight {
        int code;
        int copies;
    };
    const Weight weights[] = {
        {kFillItem, 3},
        {kBomb, 3},
        {kTwoWayArrow, 1},
        {kTwins, 5},
        {kStarBurst, g5 + 5},
        {kLightning, 1},
        {kCoinStack, 3},
        {kTreasure, 5},
        {kHammer, g5 + 5},
        {kTurningArrow, g20 + 2},
        {kVortex, 1},
        {kHourglass, 5},
        {kDoubleArrow, g20 + 5},
        {kSmilingFace, 3},
        {kFootprints, g20 + 2},
        {kPaintBrush, 2},
        {kMysteryBox, 5},
        {kHomingBlock, 4},
        {kCoiledSnake, 3},
        {kWarningJaws, g5 + 5},
        {kDiagonalCross, g20 + 5},
        {kLaserGun, 3},
        {kBugSpray, 2},
        {kShooter, g20 + 2},
        {kBlockGun, 3},
        {kThief, g5 + 3},
        {kRainbowStar, g10 + 2},
        {kLockedBlock, g20 + 2},
        {kGrimFace, g10 + 3},
    };
    for (const Weight& w : weights) G.BonusWeight(w.code) = static_cast<int16_t>(w.copies);
}

// Each code goes on the pile as often as its weight says; the pile is then
// shuffled twice.
void RefillBonusTable() {
    SetBonusWeights();
    for (int code = 1; code < kTileCount; ++code) {
        for (int i = 0; i < G.BonusWeight(code); ++i) {
            // Tested before the count goes up, so the pile holds at most 255 cards.
            if (G.BonusCount >= 255) {
                SysPrint("BonusTable too big", true);
                SysStop();
            }
            ++G.BonusCount;
            G.BonusTable(G.BonusCount) = static_cast<int16_t>(code);
        }
    }
    const int n = G.BonusCount;
    for (int pass = 0; pass < 2; ++pass) {
        for (int j = 1; j <= n; ++j) {
            // RandomInt(n) yields 1 to n, matching a pile whose first card is at index 1. Swapping
            // keeps the number of copies of each code.
            const int k = RandomInt(n);
            const int16_t a = G.BonusTable(j);
            G.BonusTable(j) = G.BonusTable(k);
            G.BonusTable(k) = a;
        }
    }
}

// A mystery box changes into another; never into itself.
int DrawPileCodeNotMystery() {
    int code = 0;
    // Mystery boxes drawn here are used up, not put back on the pile.
    do {
        code = DrawBonus();
    } while (code == kMysteryBox);
    return code;
}

// Pieces fall towards higher x, so the cell at x + 1 is the one below; a
// bonus lies on a block that counts for its row, on a pairs colour-run block
// or on the wall.
bool IsSupportedEmptyCell(int x, int y) {
    if (G.PlayField(x, y) != kEmptyCell || G.Background(x, y) != kEmptyCell) return false;
    const int below = G.PlayField(x + 1, y);
    return G.RowWeight(below) == 1 || below == kColourRunBlockPairs || below == kWall;
}

// Searches from the top down, so the highest supported cell of column y wins; -1 means the column
// has none.
int FirstRestingCell(int y) {
    for (int x = kFirstRow; x <= kLastRow; ++x) {
        if (IsSupportedEmptyCell(x, y)) return x;
    }
    return -1;
}

bool AnyRestingCell() {
    for (int y = kFirstColumn; y <= kLastColumn; ++y) {
        if (FirstRestingCell(y) >= 0) return true;
    }
    return false;
}

// Needs at least one letter not yet taken, since the loop ends only on such a letter.
int UntakenLetter() {
    int i = 0;
    do {
        i = RandomInt(G.WordLength);
    } while (G.WordTaken(i) != 0);
    return G.WordCodes(i);
}

}  // namespace

int DrawBonus() {
    for (;;) {
        if (G.BonusCount == 0) RefillBonusTable();
        const int a = G.BonusTable(G.BonusCount);
        --G.BonusCount;
        // The card is already off the pile, so an unsuitable one is dropped until the next refill
        // and the loop draws again.
        if ((a == kHammer && G.BuilderAlive == 1) || (a == kWarningJaws && G.EaterCount >= 20)) continue;
        return a;
    }
}

void PlaceBonus() {
    if (G.ActiveSpecial == kPaintBrush || G.BonusCode != kNoBonus) return;
    int code = 0;
    // Each roll is made only if the one before failed: 60% pile item, 40% x 50% = 20% points item,
    // 20% x 80% = 16% letter, and the last 4% question mark.
    if (RandomInt(100) <= 60) {
        code = DrawBonus();
    } else if (RandomInt(100) <= 50) {
        code = RandomInt(10) + kPointsItemWorth1 - 1;
    } else if (RandomInt(100) <= 80) {
        code = UntakenLetter();
    } else {
        code = kQuestionMark;
    }
    G.BonusCode = static_cast<int16_t>(code);
    SetBonusTimed();
    if (code == kMysteryBox) G.BonusMystery = 1;
    PlaySound(kBonusPlaced, 0);
    // PositionBonus first clears the cell at the old position; (0, 0) keeps it from wiping the
    // cell where an earlier bonus lay.
    G.BonusX = 0;
    G.BonusY = 0;
    PositionBonus();
    G.EventDeadline = SysTimer() + 4.0f;
}

void PositionBonus() {
    if (G.ActiveSpecial == kPaintBrush || G.BonusCode == kNoBonus) return;
    // Cleared before the search, so the bonus does not block its own cell and may come to lie
    // there again.
    G.Background(G.BonusX, G.BonusY) = kEmptyCell;
    EraseCell(G.BonusX, G.BonusY);
    // The random search below ends only on a column with a resting cell, so there must be one.
    if (!AnyRestingCell()) {
        // Nowhere for it to lie: the bonus is left out of the well.
        G.BonusCode = kNoBonus;
        G.BonusTimed = 0;
        G.BonusMystery = 0;
        return;
    }
    int x = -1;
    int y = 0;
    while (x < 0) {
        y = RandomInt(10);
        x = FirstRestingCell(y);
    }
    G.BonusX = static_cast<int16_t>(x);
    G.BonusY = static_cast<int16_t>(y);
    G.Background(x, y) = G.BonusCode;
    RedrawCell(x, y);
}

void RemoveBonus() {
    if (G.BonusCode == kNoBonus) return;
    PlaySound(kBonusRemoved, 0);
    G.Background(G.BonusX, G.BonusY) = kEmptyCell;
    EraseCell(G.BonusX, G.BonusY);
    G.BonusCode = kNoBonus;
    G.BonusTimed = 0;
    G.BonusMystery = 0;
    G.EventDeadline = SysTimer() + 2.0f;
}

void ChangeBonus() {
    if (G.BonusMystery == 1) {
        // BonusMystery stays set after the box has changed, so the bonus goes on turning into
        // other pile items at later calls.
        G.BonusCode = static_cast<int16_t>(DrawPileCodeNotMystery());
    } else if (G.BonusCode == kNoBonus) {
        SysBeep();
        SysBeep();
        SysCls();
        SysPrint("ERROR: ChangeBonus called when no bonus in place", true);
        SysStop();
    } else if (G.BlockKind(G.BonusCode) == kPointsItemKind) {
        if (G.BonusCode == kPointsItemWorth1) {
            RemoveBonus();
            return;
        }
        // A points item only loses value: from kPointsItemWorth1 + 4, RandomInt(4) gives 1 to 4,
        // hence kPointsItemWorth1 + 0 to + 3.
        G.BonusCode =
            static_cast<int16_t>(RandomInt(G.BonusCode - kPointsItemWorth1) + kPointsItemWorth1 - 1);
    } else {
        G.BonusCode = static_cast<int16_t>(DrawPileCodeNotMystery());
    }
    G.Background(G.BonusX, G.BonusY) = G.BonusCode;
    RedrawCell(G.BonusX, G.BonusY);
    SetBonusTimed();
}

// Has to follow a change of BonusCode, because RandomEvent goes by the flag to decide whether to
// set the bonus off.
void SetBonusTimed() {
    switch (G.BonusCode) {
        case kStarBurst:
        case kHammer:
        case kTurningArrow:
        case kDoubleArrow:
        case kFootprints:
        case kHomingBlock:
        case kCoiledSnake:
        case kWarningJaws:
        case kDiagonalCross:
        case kShooter:
        case kThief:
        case kRainbowStar:
        case kLockedBlock:
        case kGrimFace:
            G.BonusTimed = 1;
            break;
        default:
            G.BonusTimed = 0;
            break;
    }
}

void RandomEvent() {
    // A field clear takes the bonus away but leaves its flags: a timed flag
    // without a bonus means no bonus, not one to set off (setting off code 0
    // stops the program, and no bonus would ever be placed again).
    const bool timed = G.BonusTimed == 1 && G.BonusCode != kNoBonus;
    // A timed bonus goes off on 1, 2 and 4, and on 3 in nine cases of ten, 97.5% in all. With no
    // bonus in the well, 1 and 2 place one, while 3 and 4 do nothing.
    const int m = RandomInt(4);
    if (m == 1 || m == 2) {
        if (timed) {
            TriggerBonus();
        } else if (G.BonusCode != kNoBonus) {
            ChangeBonus();
        } else {
            PlaceBonus();
        }
    } else if (m == 3) {
        const int r = RandomInt(10);
        if (timed && r != 1) {
            TriggerBonus();
        } else {
            PositionBonus();
        }
    } else if (G.BonusCode != kNoBonus) {
        if (timed) {
            TriggerBonus();
        } else {
            RemoveBonus();
            PlaceBonus();
        }
    }
}

}  // namespace torveld3
