// The scan-line flood fills and the rectangle fill shared by the item effects.
#include "torveld3/fills.h"

#include "torveld3/display.h"
#include "torveld3/game_loop.h"
#include "torveld3/state.h"
#include "torveld3/tile_codes.h"

namespace torveld3 {

namespace {

constexpr int kFillStackSize = 288;
// Far more spans than a well of 23 x 10 cells can hold; a fill that would
// pop more (a rule that takes a cell without changing it) stops here.
constexpr int kMostSpans = 4096;

bool PopFill(int& x, int& y) {
    if (G.FillStackHeight <= 0) return false;
    x = G.FillStackX(G.FillStackHeight);
    y = G.FillStackY(G.FillStackHeight);
    --G.FillStackHeight;
    return true;
}

// What one kind of fill takes, where it spreads and how far a span runs;
// the block fill and the empty fill share the scan-line walk below.
struct FillRule {
    // The cell with old value v gets the fill's code.
    bool (*takes)(int v, int code);
    // A neighbour across y is worth a pending span.
    bool (*spreads_into)(int neighbour, int code);
    // The span runs on past a cell of old value v.
    bool (*span_goes_on)(int v);
};

// One span through (px, py) in direction step, pushing the neighbours above
// and below once per run of fillable cells.
void ScanSpan(const FillRule& rule, int x, int step, int x1, int x2, int y1, int y2, int py, int code) {
    bool up = false;
    bool down = false;
    int v = 0;
    do {
        v = G.PlayField(x, py);
        if (rule.takes(v, code)) {
            G.PlayField(x, py) = static_cast<int16_t>(code);
            DrawCell(code, x, py);
            if (!rule.spreads_into(G.PlayField(x, py - 1), code)) {
                up = false;
            } else if (!up && y1 < py) {
                PushFill(x, py - 1);
                up = true;
            }
            if (!rule.spreads_into(G.PlayField(x, py + 1), code)) {
                down = false;
            } else if (!down && py < y2) {
                PushFill(x, py + 1);
                down = true;
            }
        }
        x += step;
    } while (rule.span_goes_on(v) && x >= x1 && x <= x2);
}

void ScanFill(const FillRule& rule, int x1, int y1, int x2, int y2, int sx, int sy, int code) {
    if (sx < x1 || sx > x2 || sy < y1 || sy > y2) return;
    G.FillStackHeight = 0;
    PushFill(sx, sy);
    int px = 0;
    int py = 0;
    for (int spans = 0; spans < kMostSpans && PopFill(px, py); ++spans) {
        ScanSpan(rule, px, 1, x1, x2, y1, y2, py, code);
        if (x1 < px) ScanSpan(rule, px - 1, -1, x1, x2, y1, y2, py, code);
    }
}

const FillRule kBlockFill{
    [](int v, int code) { return v > 0 && v != code; },
    [](int n, int code) { return n != code && (G.RowWeight(n) == 1 || n == kColourRunBlockPairs); },
    [](int v) { return v != 0; },
};

const FillRule kEmptyFill{
    [](int v, int) { return v == 0; },
    [](int n, int) { return n == 0; },
    [](int v) { return v <= 0; },
};

}  // namespace

bool PushFill(int x, int y) {
    // The stack never grows past its size: a span that does not fit is left
    // unfilled rather than written outside it.
    if (G.FillStackHeight >= kFillStackSize) return false;
    ++G.FillStackHeight;
    G.FillStackX(G.FillStackHeight) = static_cast<int16_t>(x);
    G.FillStackY(G.FillStackHeight) = static_cast<int16_t>(y);
    return true;
}

void FloodFillBlocks(int x1, int y1, int x2, int y2, int sx, int sy, int code) {
    ScanFill(kBlockFill, x1, y1, x2, y2, sx, sy, code);
}

void FloodFillEmpty(int x1, int y1, int x2, int y2, int sx, int sy, int code) {
    ScanFill(kEmptyFill, x1, y1, x2, y2, sx, sy, code);
}

void FillArea(int x1, int y1, int x2, int y2, int code) {
    for (int x = x1; x <= x2; ++x) {
        for (int y = y1; y <= y2; ++y) {
            if (x < 1 || x > 22 || y < 1 || y > 10) continue;
            const int v = G.PlayField(x, y);
            if (v != 0 && G.RowWeight(v) != 1 && v != kColourRunBlockPairs) continue;
            const int c = code <= 0 ? RandomInt(10) + 9 : code;
            G.PlayField(x, y) = static_cast<int16_t>(c);
            DrawCell(c, x, y);
        }
    }
}

}  // namespace torveld3
