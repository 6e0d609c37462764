/*
 * Carries out what items, bonuses, colour runs and guns do to the well. A landing piece enters
 * through TriggerItem, which sorts the covered item by its kind; a special one passes through
 * LandOnSpecialItem to SpecialItemEffect, while a bonus that goes off by itself enters through
 * TriggerBonus. Lasting effects are handed to StartSpecial and delayed ones to JobAdd, so much of
 * the outcome happens after these functions return. G.PieceConsumed is set to 1 where an effect
 * has already dealt with the landing piece. Throughout, x is the row, growing in the direction of
 * the fall, and y the column.
 */
#include "torveld3/effects.h"

#include <initializer_list>
#include <string>

#include "general/general.h"
#include "platform/sys.h"
#include "torveld3/bonus.h"
#include "torveld3/display.h"
#include "torveld3/fills.h"
#include "torveld3/game_loop.h"
#include "torveld3/jobs.h"
#include "torveld3/landing.h"
#include "torveld3/lasting_modes.h"
#include "torveld3/piece.h"
#include "torveld3/score.h"
#include "torveld3/sound.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"
#include "torveld3/well.h"

namespace torveld3 {

namespace {

bool IsOneOf(int v, std::initializer_list<int> codes) {
    for (int c : codes) {
        if (v == c) return true;
    }
    return false;
}

void MergeCurrentPiece() {
    const FallingPiece& p = G.CurrentPiece;
    MergePiece(p.shape, p.rotation, p.x, p.y, p.code);
}

// The piece is merged and full rows are cleared whether or not the word needs the letter. At most
// one place in the word is then taken, the first open one that fits: with two equal letters the
// second waits for another item, and a question mark takes the first open place whatever its
// letter.
void CollectLetter(int q) {
    RemoveBonus();
    G.PieceConsumed = 1;
    MergeCurrentPiece();
    ClearFullRows(G.CurrentPiece.x);
    for (int i = 1; i <= G.WordLength; ++i) {
        if (G.WordTaken(i) == 0 && (G.WordCodes(i) == q || q == kQuestionMark)) {
            PlaySound(kLetterCollected, 0);
            G.WordTaken(i) = 1;
            DrawWordStrip();
            if (G.WordComplete == 1) ClearField();
            return;
        }
    }
}

// The blocks joined to (x, y), from the top down to the row below it, flash
// and are gone, and the piece with them.
void BlowUpConnectedBlocks(int x, int y) {
    // The row limit is clamped so that the fills stay inside the well.
    const int x2 = x >= kLastRow ? kLastRow : x + 1;
    // The first fill turns the group into kEraseFlash, and the second starts from the same cell to
    // empty what the first one marked. The piece must already be merged, so that (x, y) holds a
    // block.
    FloodFillBlocks(kFirstRow, kFirstColumn, x2, kLastColumn, x, y, kEraseFlash);
    PlaySound(kGroupWiped, 0);
    Delay(0.1f);
    FloodFillBlocks(kFirstRow, kFirstColumn, x2, kLastColumn, x, y, kEmptyCell);
    const FallingPiece& p = G.CurrentPiece;
    // Cells of the piece beyond row x2 lie outside both fills, so the piece is removed separately.
    RemovePiece(p.shape, p.rotation, p.x, p.y);
    G.PieceConsumed = 1;
}

// Cases that settle the piece's fate set PieceConsumed; the others leave it as it was.
void SpecialItemEffect(int q, int x, int y) {
    const int pieceX = G.CurrentPiece.x;
    switch (q) {
        case kFillItem:
            // The fill area starts at the item's own row, so empty cells above it stay empty.
            FloodFillEmpty(x, kFirstColumn, kLastRow, kLastColumn, x, y, kFillerBlock);
            break;
        case kBomb:
            BlowUpConnectedBlocks(x, y);
            break;
        case kTreasure:
            // Clears the 3 x 3 cells around the item: for (10, 5) these are rows 9 to 11 and
            // columns 4 to 6.
            FillArea(x - 1, y - 1, x + 1, y + 1, kEmptyCell);
            ClearFullRows(pieceX);
            G.PieceConsumed = 1;
            break;
        case kPaintBrush:
            StartSpecial(kPaintBrush, x, y);
            G.PieceConsumed = 1;
            break;
        case kShooter:
            // The whole row becomes blocks of weight 1 (see FillRowWeight) before ClearFullRows
            // looks at it; the short pause lets it be seen.
            FillArea(x, kFirstColumn, x, kLastColumn, kShootersBlock);
            Delay(0.1f);
            ClearFullRows(pieceX);
            G.PieceConsumed = 1;
            break;
        case kVortex:
            StartSpecial(kPit, x, y);
            G.PieceConsumed = 1;
            break;
        case kPit:
            G.PieceConsumed = 1;
            break;
        case kLaserGun:
        case kBugSpray:
        case kBlockGun:
            PlaySound(kGunPickedUp, 0);
            // An expiry still pending from an earlier gun would otherwise end the new one too
            // soon. At ten units a second, as in HitPicture, 200 units are 20 seconds.
            CancelJobKind(kJobGunExpiry);
            G.GunKind = static_cast<int16_t>(q);
            JobAdd(200, kJobGunExpiry, 0, 0);
            break;
        case kLightning:
            // With three in reserve the item is used up without effect.
            if (G.ReserveCount < 3) {
                ++G.ReserveCount;
                DrawReserve();
            }
            break;
        case kHourglass:
            G.FallInterval += 0.1f;
            PlaySound(kTempo, 0);
            break;
        case kTwins:
            G.NextPiece.shape = G.CurrentPiece.shape;
            StartSpecial(kTwins, x, y);
            break;
        // Landing on these has no further effect here. What several of them do, such as kStarBurst
        // and kThief, is found in TriggerBonus.
        case kHomingBlock:
        case kStarBurst:
        case kDoubleArrow:
        case kFootprints:
        case kCoiledSnake:
        case kWarningJaws:
        case kTurningArrow:
        case kDiagonalCross:
        case kHammer:
        case kThief:
        case kMysteryBox:
        case kRainbowStar:
        case kLockedBlock:
        case kGrimFace:
            break;
        default:
            // The remaining specials are lasting modes, which StartSpecial takes over.
            StartSpecial(q, x, y);
            break;
    }
}

void LandOnSpecialItem(int q, int x, int y) {
    // This test reads BonusTimed before SetBonusTimed is called below, so it sees the value from
    // before the landing.
    if (G.ActiveSpecial != q && G.BonusTimed != 1 &&
        !IsOneOf(q, {kStarBurst, kLightning, kHourglass, kDoubleArrow, kCoiledSnake, kWarningJaws, kThief})) {
        EndSpecial();
    }
    // A pit can be covered away from the bonus's place, so the bonus is left alone for it.
    if (q != kPit) {
        SetBonusTimed();
        if (G.BonusMystery == 1 && G.BonusTimed == 1) {
            TriggerBonus();
        } else {
            RemoveBonus();
        }
    }
    const FallingPiece& p = G.CurrentPiece;
    if (q == kFootprints || q == kCoiledSnake) ErasePiece(p.shape, p.rotation, p.x, p.y);
    // The bomb, treasure and shooter work on the blocks in PlayField, so the piece has to be among
    // them before SpecialItemEffect runs.
    if (IsOneOf(q, {kBomb, kTreasure, kPaintBrush, kHomingBlock, kShooter})) MergeCurrentPiece();
    SpecialItemEffect(q, x, y);
}

// " 5 " / "-5 ": a printed number is followed by a blank.
std::string PrintedNumber(int n) { return general::NumberText(n) + " "; }

void HitPicture(int x, int y) {
    // The star burst sits in Background just long enough for RedrawCell to paint it. The cell is
    // then empty again in the data while the picture stays on screen until the job redraws it.
    // This shows only where PlayField is empty.
    G.Background(x, y) = kStarBurst;
    RedrawCell(x, y);
    G.Background(x, y) = kEmptyCell;
    JobAdd(15, kJobRedraw, x, y);
}

// The bonus that clears every other cell of every other row.
void ClearGrid() {
    for (int x = kFirstRow; x <= kLastRow; x += 2) {
        for (int y = kFirstColumn; y <= kLastColumn; y += 2) {
            if (G.PlayField(x, y) > 0) {
                // The cell is emptied first, because EraseCell passes over occupied ones.
                G.PlayField(x, y) = kEmptyCell;
                EraseCell(x, y);
            }
        }
    }
}

// A creature hatches where the bonus stood and starts its job.
void HatchCreature(int picture, int bx, int by, int delay, int job) {
    // The creature stands in Background, not in PlayField, and is recognised by the job pending on
    // its cell. The bonus fields are cleared here by hand, so the bonus no longer counts as
    // present while its cell now shows the creature.
    G.Background(bx, by) = static_cast<int16_t>(picture);
    RedrawCell(bx, by);
    G.BonusCode = kNoBonus;
    G.BonusTimed = 0;
    JobAdd(delay, job, bx, by);
}

// The blocks on the two diagonals through the bonus, up to two cells away,
// vanish; the rows where pieces come in are spared.
constexpr int kLastUntouchedRow = 4;

void VanishDiagonals(int bx, int by) {
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            // Keeps the 9 of 25 offsets whose dx and dy are equal in size.
            if (dx != dy && dx != -dy) continue;
            const int x = bx + dx;
            const int y = by + dy;
            // For a bonus in row 6 the offset -2 gives row 4, which is spared, while row 5 can
            // still lose blocks. Only the plain colours from kRedBlock to kGreyBlock vanish.
            if (x > kLastUntouchedRow && x <= kLastRow && y >= kFirstColumn && y <= kLastColumn &&
                G.PlayField(x, y) >= kRedBlock && G.PlayField(x, y) <= kGreyBlock) {
                JobAdd(1, kJobVanish, x, y);
            }
        }
    }
}

// Up to 50 times 20 points go, while more than 20 are left.
void DrainScore() {
    // A score of 100 goes through 80, 60 and 40 and stops at 20. The falling n also goes to
    // PlaySound, from 49 downwards.
    for (int n = 50; n > 0 && G.Score > 20;) {
        --n;
        PlaySound(kScoreDrains, n);
        AddScore(-20);
    }
}

// Only special items go on the bonus pile: anything else is a fault, shown
// with its code and kind before the program stops.
void StopUnlessSpecial(int q) {
    if (G.BlockKind(q) == kSpecialItemKind) return;
    SysLocate(1, 1);
    SysPrint(PrintedNumber(q) + " " + PrintedNumber(G.BlockKind(q)), true);
    SysStop();
}

// The gun fires from the piece's cell of greatest dy and, among those, of
// greatest dx; false for a shape without cells.
bool FindMuzzle(int& mdx, int& mdy) {
    const FallingPiece& p = G.CurrentPiece;
    // Offsets start at 0, so -1 loses to the first cell found and remains only if there was none.
    mdx = -1;
    mdy = -1;
    ForEachCell(p.shape, p.rotation, 0, 0, [&](int dx, int dy) {
        if (dy > mdy || (dy == mdy && dx > mdx)) {
            mdx = dx;
            mdy = dy;
        }
    });
    return mdx >= 0;
}

// What a shot from gun does to the cell (x, y) where it ended: an eater, the
// wanderer or the snake there is hit, by the heavy guns also a builder or a
// block. The block gun's shot ends in front of a block and leaves a block of its own.
void ShotHits(int gun, int x, int y) {
    const bool heavy = gun == kLaserGun || gun == kBlockGun;
    const int b = G.Background(x, y);
    if (b != 0) {
        // Hitting either of these two items takes the bonus away, whichever gun fired.
        if (b == kWarningJaws || b == kCoiledSnake) RemoveBonus();
        if (CellJobKind(x, y) == kJobEater) {
            PlaySound(kShotHits, 0);
            CancelCellJob(x, y);
            // The count must fall together with the cancelled job, or a dead eater would still be
            // counted.
            --G.EaterCount;
            HitPicture(x, y);
        }
    }
    if (G.PlayField(x, y) == kWanderer || G.PlayField(x, y) == kSnake) {
        PlaySound(kShotHits, 0);
        // The special ends before the hit picture is drawn, as HitPicture can show it only in a
        // cell without a block.
        EndSpecial();
        HitPicture(x, y);
    }
    if (heavy && CellJobKind(x, y) == kJobBuilder) {
        PlaySound(kShotHits, 0);
        CancelCellJob(x, y);
        HitPicture(x, y);
        G.BuilderAlive = 0;
    }
    if (heavy) {
        if (x == G.BonusX && y == G.BonusY) RemoveBonus();
        // Read again here because EndSpecial above may have changed the cell.
        const int f = G.PlayField(x, y);
        if (f > 0 && f != kSnake && f != kFillerBlock && f != kWall) JobAdd(1, kJobVanish, x, y);
    }
    if (gun == kBlockGun) {
        // The block is placed last, so the tests above judge what the cell held before the shot.
        G.PlayField(x, y) = kGunBlock;
        RedrawCell(x, y);
    }
}

}  // namespace

void TriggerItem(int x, int y) {
    // The item is read before RemoveBonus can change the cell.
    const int q = G.Background(x, y);
    const int k = G.BlockKind(q);
    if (k == kPointsItemKind) {
        RemoveBonus();
        // Turns consecutive codes into 1 to 10: kPointsItemWorth1 + 4 gives 5.
        G.ItemPoints = static_cast<int16_t>(q - kPointsItemWorth1 + 1);
        PlaySound(kPointsCollected, q);
    } else if (k == kLetterKind) {
        CollectLetter(q);
    } else if (k == kSpecialItemKind && ((x == G.BonusX && y == G.BonusY) || q == kPit)) {
        // Specials count only at the bonus's own place, except the pit.
        LandOnSpecialItem(q, x, y);
    }
}

void ColourRuns() {
    const FallingPiece& p = G.CurrentPiece;
    const int q = p.code;
    // t is both the score factor and the number of the picture shown; m is the shortest run that
    // counts.
    int t = 0;
    int m = 0;
    if (q == kColourRunBlockPairs) {
        t = 2;
        m = 2;
    } else if (q == kColourRunBlockThrees) {
        t = 8;
        m = 3;
    } else if (q == kColourRunBlockFours) {
        t = 9;
        m = 4;
    } else {
        return;
    }
    // The anchor is the cell at offset (1, 1) of the piece. Only its neighbours are compared with
    // q, so it still counts towards the run along y after the run along x has recoloured it.
    const int ax = p.x + 1;
    const int ay = p.y + 1;
    // Along x, then along y on the field the first run left.
    for (int axis = 0; axis < 2; ++axis) {
        const int dx = axis == 0 ? 1 : 0;
        const int dy = axis == 0 ? 0 : 1;
        int lo = 0;
        int hi = 0;
        while (G.PlayField(ax + (lo - 1) * dx, ay + (lo - 1) * dy) == q) --lo;
        while (G.PlayField(ax + (hi + 1) * dx, ay + (hi + 1) * dy) == q) ++hi;
        const int n = hi - lo + 1;
        if (n < m) continue;
        PlaySound(kColourRun, n);
        for (int i = lo; i <= hi; ++i) {
            const int cx = ax + i * dx;
            const int cy = ay + i * dy;
            // The new colour goes into the field at once, but the points picture covers it on
            // screen until the redraw job half a second later.
            G.PlayField(cx, cy) = static_cast<int16_t>(RandomInt(kGreyBlock));
            DrawCell(kPointsPictureX1 - 1 + t, cx, cy);
            JobAdd(5, kJobRedraw, cx, cy);
            // Points are added for each cell, so the total grows with the square of the length: a
            // run of three with t = 8 gives 3 times 2400, or 7200.
            AddScore(n * t * 100);
        }
    }
}

void TriggerBonus() {
    // Code and place are copied because RemoveBonus runs before the effects that use them.
    const int q = G.BonusCode;
    const int bx = G.BonusX;
    const int by = G.BonusY;
    PlaySound(kBonusGoesOff, 0);
    StopUnlessSpecial(q);
    if (G.ActiveSpecial != q &&
        !IsOneOf(q, {kStarBurst, kLightning, kHourglass, kDoubleArrow, kWarningJaws, kDiagonalCross, kThief}))
        EndSpecial();
    // The jaws' bonus is cleared in HatchCreature instead.
    if (!IsOneOf(q, {kPit, kWarningJaws, kShooter})) RemoveBonus();
    switch (q) {
        case kStarBurst:
            ClearGrid();
            break;
        case kDoubleArrow:
            // The pieces speed up without the interval ever reaching zero: 0.3 goes to about 0.2,
            // 0.1, 0.05, 0.025 and 0.0125, where it stays.
            if (G.FallInterval > 0.11f) {
                G.FallInterval -= 0.1f;
                PlaySound(kTempo, 0);
            } else if (G.FallInterval > 0.02f) {
                G.FallInterval /= 2;
                PlaySound(kTempo, 0);
            }
            break;
        case kFootprints:
            StartSpecial(kWanderer, bx, by);
            break;
        case kCoiledSnake:
            StartSpecial(kSnake, bx, by);
            break;
        case kWarningJaws:
            HatchCreature(kEater, bx, by, 15, kJobEater);
            break;
        case kHammer:
            G.BuilderAlive = 1;
            HatchCreature(kBuilder, bx, by, 5, kJobBuilder);
            break;
        case kDiagonalCross:
            VanishDiagonals(bx, by);
            break;
        case kThief:
            DrainScore();
            break;
        default:
            StartSpecial(q, bx, by);
            break;
    }
}

void FireGun() {
    PlaySound(kGunFires, 0);
    const FallingPiece& p = G.CurrentPiece;
    int mdx = 0;
    int mdy = 0;
    if (!FindMuzzle(mdx, mdy)) return;  // a shape without cells has no muzzle
    const int gun = G.GunKind;
    const int shot = gun == kLaserGun ? kLaserShot : gun == kBugSpray ? kSprayShot : kGunBlock;
    // The shot starts one row past the muzzle: with the piece at row 5 and mdx = 2 that is row 8.
    const int start = p.x + mdx + 1;
    const int y = p.y + mdy;
    int x = start;
    // The shot is only drawn, and PlayField stays as it is. x has no other limit here, so the
    // cells below the well must not be empty.
    while (G.PlayField(x, y) == kEmptyCell && G.Background(x, y) == kEmptyCell) {
        DrawCell(shot, x, y);
        ++x;
    }
    // Steps back to the cell in front of the block, where ShotHits puts the new one.
    if (gun == kBlockGun && G.PlayField(x, y) > 0) --x;
    const int end = x;
    ShotHits(gun, x, y);
    // Only the cells the shot crossed: running on over the empty cell it ended
    // on would erase the hit picture at once instead of 1.5 s later.
    for (x = start; x < end && G.PlayField(x, y) == kEmptyCell; ++x) RedrawCell(x, y);
}

void SettleColumn(int y) {
    RemoveBonus();
    EndSpecial();
    // Working from the bottom up, each block falls onto blocks that have already come to rest.
    for (int x = kLastRow - 1; x >= kFirstRow; --x) {
        if (G.PlayField(x, y) <= 0) continue;
        // A block in row 10 above empty rows 11 to 13 moves one row at a time and stops in row 13.
        for (int i = x; G.PlayField(i + 1, y) == kEmptyCell && i <= kLastRow; ++i) {
            G.PlayField(i + 1, y) = G.PlayField(i, y);
            // The block takes its Background and pending job along; an item in the cell it enters
            // is overwritten.
            G.Background(i + 1, y) = G.Background(i, y);
            MoveCellJob(i, y, i + 1);
            G.PlayField(i, y) = kEmptyCell;
            G.Background(i, y) = kEmptyCell;
            EraseCell(i, y);
            DrawCell(G.PlayField(i + 1, y), i + 1, y);
        }
    }
}

void SettleAll() {
    // Rows that become full by this are not cleared here.
    for (int y = kFirstColumn; y <= kLastColumn; ++y) SettleColumn(y);
}

}  // namespace torveld3
