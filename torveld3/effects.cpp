#include "torveld3/effects.h"

#include <initializer_list>
#include <string>

#include "general/general.h"
#include "platform/sys.h"
#include "torveld3/bonus.h"
#include "torveld3/display.h"
#include "torveld3/game_loop.h"
#include "torveld3/jobs.h"
#include "torveld3/landing.h"
#include "torveld3/lasting_modes.h"
#include "torveld3/piece.h"
#include "torveld3/score.h"
#include "torveld3/sound.h"
#include "torveld3/state.h"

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

void CollectLetter(int q) {
    RemoveBonus();
    G.PieceConsumed = 1;
    MergeCurrentPiece();
    ClearFullRows(G.CurrentPiece.x);
    for (int i = 1; i <= G.WordLength; ++i) {
        if (G.WordTaken(i) == 0 && (G.WordCodes(i) == q || q == 97)) {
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
    const int x2 = x >= 22 ? 22 : x + 1;
    FloodFillBlocks(0, 1, x2, 10, x, y, 33);
    PlaySound(kGroupWiped, 0);
    Delay(0.1f);
    FloodFillBlocks(0, 1, x2, 10, x, y, 0);
    const FallingPiece& p = G.CurrentPiece;
    RemovePiece(p.shape, p.rotation, p.x, p.y);
    G.PieceConsumed = 1;
}

void SpecialItemEffect(int q, int x, int y) {
    const int piece_x = G.CurrentPiece.x;
    switch (q) {
        case 30:
            FloodFillEmpty(x, 1, 22, 10, x, y, 31);
            break;
        case 32:
            BlowUpConnectedBlocks(x, y);
            break;
        case 39:
            FillArea(x - 1, y - 1, x + 1, y + 1, 0);
            ClearFullRows(piece_x);
            G.PieceConsumed = 1;
            break;
        case 59:
            StartSpecial(59, x, y);
            G.PieceConsumed = 1;
            break;
        case 118:
            FillArea(x, 1, x, 10, 119);
            Delay(0.1f);
            ClearFullRows(piece_x);
            G.PieceConsumed = 1;
            break;
        case 52:
            StartSpecial(53, x, y);
            G.PieceConsumed = 1;
            break;
        case 53:
            G.PieceConsumed = 1;
            break;
        case 107:
        case 109:
        case 120:
            PlaySound(kGunPickedUp, 0);
            CancelJobKind(kJobGunExpiry);
            G.GunKind = static_cast<int16_t>(q);
            JobAdd(200, kJobGunExpiry, 0, 0);
            break;
        case 37:
            if (G.ReserveCount < 3) {
                ++G.ReserveCount;
                DrawReserve();
            }
            break;
        case 54:
            G.FallInterval += 0.1f;
            PlaySound(kTempo, 0);
            break;
        case 35:
            G.NextPiece.shape = G.CurrentPiece.shape;
            StartSpecial(35, x, y);
            break;
        case 61:
        case 36:
        case 55:
        case 57:
        case 100:
        case 102:
        case 51:
        case 103:
        case 50:
        case 123:
        case 60:
        case 135:
        case 136:
        case 137:
            break;
        default:
            StartSpecial(q, x, y);
            break;
    }
}

void LandOnSpecialItem(int q, int x, int y) {
    if (G.ActiveSpecial != q && G.BonusTimed != 1 && !IsOneOf(q, {36, 37, 54, 55, 100, 102, 123})) {
        EndSpecial();
    }
    if (q != 53) {
        SetBonusTimed();
        if (G.BonusMystery == 1 && G.BonusTimed == 1) {
            TriggerBonus();
        } else {
            RemoveBonus();
        }
    }
    const FallingPiece& p = G.CurrentPiece;
    if (q == 57 || q == 100) ErasePiece(p.shape, p.rotation, p.x, p.y);
    if (IsOneOf(q, {32, 39, 59, 61, 118})) MergeCurrentPiece();
    SpecialItemEffect(q, x, y);
}

// " 5 " / "-5 ": a printed number is followed by a blank.
std::string PrintedNumber(int n) { return general::NumberText(n) + " "; }

void HitPicture(int x, int y) {
    G.Background(x, y) = 36;
    RedrawCell(x, y);
    G.Background(x, y) = 0;
    JobAdd(15, kJobRedraw, x, y);
}

// The bonus that clears every other cell of every other row.
void ClearGrid() {
    for (int x = 0; x <= 22; x += 2) {
        for (int y = 1; y <= 9; y += 2) {
            if (G.PlayField(x, y) > 0) {
                G.PlayField(x, y) = 0;
                EraseCell(x, y);
            }
        }
    }
}

// A creature hatches where the bonus stood and starts its job.
void HatchCreature(int picture, int bx, int by, int delay, int job) {
    G.Background(bx, by) = static_cast<int16_t>(picture);
    RedrawCell(bx, by);
    G.BonusCode = 0;
    G.BonusTimed = 0;
    JobAdd(delay, job, bx, by);
}

// The blocks on the two diagonals through the bonus, up to two cells away,
// vanish.
void VanishDiagonals(int bx, int by) {
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            if (dx != dy && dx != -dy) continue;
            const int x = bx + dx;
            const int y = by + dy;
            if (x > 4 && x < 23 && y > 0 && y < 11 && G.PlayField(x, y) >= 1 && G.PlayField(x, y) <= 9) {
                JobAdd(1, kJobVanish, x, y);
            }
        }
    }
}

// Up to 50 times 20 points go, while more than 20 are left.
void DrainScore() {
    for (int n = 50; n > 0 && G.Score > 20;) {
        --n;
        PlaySound(kScoreDrains, n);
        AddScore(-20);
    }
}

// Only special items go on the bonus pile: anything else is a fault, shown
// with its code and kind before the program stops.
void StopUnlessSpecial(int q) {
    if (G.BlockKind(q) == 6) return;
    SysLocate(1, 1);
    SysPrint(PrintedNumber(q) + " " + PrintedNumber(G.BlockKind(q)), true);
    SysStop();
}

// The gun fires from the piece's cell of greatest dy and, among those, of
// greatest dx; false for a shape without cells.
bool FindMuzzle(int& mdx, int& mdy) {
    const FallingPiece& p = G.CurrentPiece;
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
// block. Gun 120 ends in front of a block and leaves a block of its own.
void ShotHits(int gun, int x, int y) {
    const bool heavy = gun == 107 || gun == 120;
    const int b = G.Background(x, y);
    if (b != 0) {
        if (b == 102 || b == 100) RemoveBonus();
        if (CellJobKind(x, y) == kJobEater) {
            PlaySound(kShotHits, 0);
            CancelCellJob(x, y);
            --G.EaterCount;
            HitPicture(x, y);
        }
    }
    if (G.PlayField(x, y) == 58 || G.PlayField(x, y) == 101) {
        PlaySound(kShotHits, 0);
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
        const int f = G.PlayField(x, y);
        if (f > 0 && f != 101 && f != 31 && f != 62) JobAdd(1, kJobVanish, x, y);
    }
    if (gun == 120) {
        G.PlayField(x, y) = 121;
        RedrawCell(x, y);
    }
}

}  // namespace

void TriggerItem(int x, int y) {
    const int q = G.Background(x, y);
    const int k = G.BlockKind(q);
    if (k == 2) {
        RemoveBonus();
        G.ItemPoints = static_cast<int16_t>(q - 9);
        PlaySound(kPointsCollected, q);
    } else if (k == 8) {
        CollectLetter(q);
    } else if (k == 6 && ((x == G.BonusX && y == G.BonusY) || q == 53)) {
        LandOnSpecialItem(q, x, y);
    }
}

void ColourRuns() {
    const FallingPiece& p = G.CurrentPiece;
    const int q = p.code;
    int t = 0;
    int m = 0;
    if (q == 114) {
        t = 2;
        m = 2;
    } else if (q == 112) {
        t = 8;
        m = 3;
    } else if (q == 113) {
        t = 9;
        m = 4;
    } else {
        return;
    }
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
            G.PlayField(cx, cy) = static_cast<int16_t>(RandomInt(9));
            DrawCell(t + 39, cx, cy);
            JobAdd(5, kJobRedraw, cx, cy);
            AddScore(n * t * 100);
        }
    }
}

void TriggerBonus() {
    const int q = G.BonusCode;
    const int bx = G.BonusX;
    const int by = G.BonusY;
    PlaySound(kBonusGoesOff, 0);
    StopUnlessSpecial(q);
    if (G.ActiveSpecial != q && !IsOneOf(q, {36, 37, 54, 55, 102, 103, 123})) EndSpecial();
    if (!IsOneOf(q, {53, 102, 118})) RemoveBonus();
    switch (q) {
        case 36:
            ClearGrid();
            break;
        case 55:
            if (G.FallInterval > 0.11f) {
                G.FallInterval -= 0.1f;
                PlaySound(kTempo, 0);
            } else if (G.FallInterval > 0.02f) {
                G.FallInterval /= 2;
                PlaySound(kTempo, 0);
            }
            break;
        case 57:
            StartSpecial(58, bx, by);
            break;
        case 100:
            StartSpecial(101, bx, by);
            break;
        case 102:
            HatchCreature(106, bx, by, 15, kJobEater);
            break;
        case 50:
            G.BuilderAlive = 1;
            HatchCreature(115, bx, by, 5, kJobBuilder);
            break;
        case 103:
            VanishDiagonals(bx, by);
            break;
        case 123:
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
    const int shot = gun == 107 ? 108 : gun == 109 ? 110 : 121;
    const int start = p.x + mdx + 1;
    const int y = p.y + mdy;
    int x = start;
    while (G.PlayField(x, y) == 0 && G.Background(x, y) == 0) {
        DrawCell(shot, x, y);
        ++x;
    }
    if (gun == 120 && G.PlayField(x, y) > 0) --x;
    const int end = x;
    ShotHits(gun, x, y);
    // Only the cells the shot crossed: running on over the empty cell it ended
    // on would erase the hit picture at once instead of 1.5 s later.
    for (x = start; x < end && G.PlayField(x, y) == 0; ++x) RedrawCell(x, y);
}

void SettleColumn(int y) {
    RemoveBonus();
    EndSpecial();
    for (int x = 21; x >= 0; --x) {
        if (G.PlayField(x, y) <= 0) continue;
        for (int i = x; G.PlayField(i + 1, y) == 0 && i <= 22; ++i) {
            G.PlayField(i + 1, y) = G.PlayField(i, y);
            G.Background(i + 1, y) = G.Background(i, y);
            MoveCellJob(i, y, i + 1);
            G.PlayField(i, y) = 0;
            G.Background(i, y) = 0;
            EraseCell(i, y);
            DrawCell(G.PlayField(i + 1, y), i + 1, y);
        }
    }
}

void SettleAll() {
    for (int y = 1; y <= 10; ++y) SettleColumn(y);
}

}  // namespace torveld3
