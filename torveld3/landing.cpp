/*
 * Settles a piece that can fall no further. LandPiece lets the items under the piece act first,
 * then merges or drops the piece, clears full rows and pays out. PieceConsumed and ItemPoints are
 * reset before the items run and read afterwards, so they carry the items' outcome. Here x is the
 * row, growing towards the floor, and y the column; on the screen x runs to the right.
 */
#include "torveld3/landing.h"

#include <string>

#include "platform/sys.h"
#include "torveld3/display.h"
#include "torveld3/effects.h"
#include "torveld3/jobs.h"
#include "torveld3/piece.h"
#include "torveld3/score.h"
#include "torveld3/sound.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"
#include "torveld3/well.h"

namespace torveld3 {

namespace {

// The points of a cleared row in large digits, across the row near the piece.
void ShowRowPoints(int row, int points) {
    const std::string t = std::to_string(points);
    const int length = static_cast<int>(t.size());
    int across = G.CurrentPiece.y;
    if (across < 0) across = 0;
    // Digits go to across + 1 onwards, so three digits with across 8 are pulled back to 7 and end
    // in column 10.
    if (across + length >= 10) across = 10 - length;
    for (int i = 1; i <= length; ++i)
        DrawCell(kLargeDigit0 + (t[static_cast<std::size_t>(i - 1)] - '0'), row, across + i);
}

// Rows 0..row-1 slide one row deeper into row, with everything tied to them.
void ShiftRowsInto(int row) {
    // Deepest row first: each row copies the one above it, and the opposite order would spread row
    // 0 over all of them.
    for (int e = row; e >= 1; --e) {
        for (int y = kFirstColumn; y <= kLastColumn; ++y) {
            G.PlayField(e, y) = G.PlayField(e - 1, y);
            G.ScreenShadow(e, y) = G.ScreenShadow(e - 1, y);
            G.Background(e, y) = G.Background(e - 1, y);
            MoveCellJob(e - 1, y, e);
        }
    }
    // A marker in the cleared row itself stays put; just those above it slide.
    if (G.BonusX < row) ++G.BonusX;
    if (G.SpecialX < row) ++G.SpecialX;
    if (G.ActiveSpecial == kSnake) {
        for (int i = 0; i <= 10; ++i)
            if (G.SnakeRingX(i) < row) ++G.SnakeRingX(i);
    }
    // One capture and one draw move the picture instead of every cell.
    if (row > 0) {
        // Rows 0 .. row - 1 of the ten columns move one cell deeper.
        SysGetImage(0, kCellPixels, kCellPixels * row - 1, 11 * kCellPixels - 1, G.ScrollImage.Words(), 0);
        SysPutImage(kCellPixels, kCellPixels, G.ScrollImage.Words(), 0, PutAction::kCopy);
    }
    for (int y = kFirstColumn; y <= kLastColumn; ++y) {
        G.PlayField(0, y) = kEmptyCell;
        G.Background(0, y) = kEmptyCell;
        G.JobGrid(0, y) = 0;
        DrawCell(kEmptyCell, 0, y);
    }
}

void SpeedUp() {
    // 0.26 becomes 0.24, but 0.15 becomes 0.14; at 0.02 or less neither the interval nor the sound
    // changes.
    if (G.FallInterval > 0.2f) {
        G.FallInterval -= 0.02f;
        PlaySound(kTempo, 0);
    } else if (G.FallInterval > 0.02f) {
        G.FallInterval -= 0.01f;
        PlaySound(kTempo, 0);
    }
}

void ClearRow(int row) {
    const int points = 240 - 10 * row;
    ShowRowPoints(row, points);
    PlaySound(kRowCleared, G.ShapeSize(G.CurrentPiece.shape) + 50 - 2 * row);
    // The row's own jobs must go before the shift brings the jobs of the row above into its cells.
    CancelRowJobs(row);
    ShiftRowsInto(row);
    AddScore(points);
    ++G.RowsThisLevel;
    SpeedUp();
    if (G.RowsThisLevel > 7) {
        // Reset here as well, because LevelUp returns at level 99 before its own reset.
        G.RowsThisLevel = 0;
        LevelUp();
    }
}

// The consumed piece flashes as the pit for a tick and leaves what lies under it.
void FlashVanishedPiece(int s, int rotation, int x, int y) {
    ForEachCell(s, rotation, x, y, [](int cx, int cy) {
        DrawCell(kPit, cx, cy);
        JobAdd(1, kJobRedraw, cx, cy);
    });
}

}  // namespace

void MergePiece(int shape, int rotation, int x, int y, int code) {
    ForEachCell(shape, rotation, x, y, [code](int cx, int cy) {
        G.PlayField(cx, cy) = static_cast<int16_t>(code);
        DrawCell(code, cx, cy);
    });
}

int RowFill(int x) {
    int sum = 0;
    for (int y = kFirstColumn; y <= kLastColumn; ++y) sum += G.RowWeight(G.PlayField(x, y));
    return sum;
}

void ClearFullRows(int x0) {
    // A cleared row is tested again, as its upper neighbour has slid into it. Deeper rows keep
    // their index, so with 20 and 21 full, 21 is still found after 20.
    for (int row = x0; row <= kLastRow; ++row)
        while (RowFill(row) >= 10) ClearRow(row);
}

void LandPiece() {
    const int s = G.CurrentPiece.shape;
    const int rotation = G.CurrentPiece.rotation;
    const int x = G.CurrentPiece.x;
    const int y = G.CurrentPiece.y;
    const int k = G.CurrentPiece.code;

    PlaySound(kPieceLands, G.ShapeSize(s) - x + 32);
    G.PieceConsumed = 0;
    G.ItemPoints = 0;

    ForEachCell(s, rotation, x, y, [](int cx, int cy) {
        if (G.Background(cx, cy) >= kPointsItemWorth1) TriggerItem(cx, cy);  // the items start there
    });

    if (G.PieceConsumed == 1) {
        G.PieceConsumed = 0;
        if (G.ActiveSpecial == kPit) FlashVanishedPiece(s, rotation, x, y);
    } else {
        MergePiece(s, rotation, x, y, k);
        // Colour runs come before the row test, so rows are weighed by what the runs leave.
        if (k >= kColourRunBlockThrees && k <= kColourRunBlockPairs) ColourRuns();
        ClearFullRows(x);
    }

    // Item points replace the piece's own points: 3 pays 300 and shows the third points picture
    // for five slots.
    if (G.ItemPoints > 0) {
        AddScore(G.ItemPoints * 100);
        DrawCell(kPointsPictureX1 - 1 + G.ItemPoints, G.BonusX, G.BonusY);
        G.ItemPoints = 0;
        JobAdd(5, kJobRedraw, G.BonusX, G.BonusY);
    } else if (k >= kPointsItemWorth1) {  // a piece of points items, or any later code
        // A ShapeSize of 4 with the third points code pays 4 * 3 = 12.
        AddScore(G.ShapeSize(s) * (k - kPointsItemWorth1 + 1));
    } else {
        AddScore(G.ShapeSize(s));
    }
    G.CurrentPiece.rotation = 0;
}

}  // namespace torveld3
