/*
 * Draws scroll bars from the frame characters in TS and converts between list positions and track
 * cells. Both drawing routines check their co-ordinates, paint frame, arrows and track, and then
 * set the thumb over the track where ThumbCell puts it. TrackPosition goes the other way, from a
 * cell to a position.
 */
#include "cua/scroll_bar.h"

#include <cmath>
#include <string>

#include "cua/argument_error.h"
#include "cua/toolkit_state.h"
#include "platform/sys.h"

namespace cua {

namespace {

constexpr char kTrack = static_cast<char>(176);
constexpr char kThumb = static_cast<char>(178);
constexpr char kArrowUp = 24;
constexpr char kArrowDown = 25;
constexpr char kArrowLeft = 17;
constexpr char kArrowRight = 16;

void Put(int row, int column, const std::string& text) {
    SysLocate(row, column);
    SysPrint(text, false);
}

std::string Cells(char first, char middle, char last) { return std::string{first, middle, last}; }

}  // namespace

// Scales pos to the track and clamps it: 10 cells, pos 5 of 20 gives 2.5, which rounds to the even
// cell 2. The test for pos 1 comes first, so a single position sits on cell 1.
int ThumbCell(int cells, int pos, int max) {
    auto cell = static_cast<int>(
        std::nearbyint(static_cast<float>(cells) * static_cast<float>(pos) / static_cast<float>(max)));
    if (pos == 1 || cell < 1) cell = 1;
    else if (pos == max || cell > cells) cell = cells;
    return cell;
}

// Cell 3 of 10 with 25 positions gives 7.5, rounded to 8. On a track of one cell the first test
// wins and the answer is 1.
int TrackPosition(int cell, int cells, int count) {
    const int position = static_cast<int>(
        std::nearbyint(static_cast<float>(cell) * static_cast<float>(count) / static_cast<float>(cells)));
    if (cell == 1 || position < 1) return 1;
    if (cell == cells || position > count) return count;
    return position;
}

void DrawVScrollBar(int x, int y1, int x2, int y2, int pos, int max) {
    const std::string title = "DrawVScrollBar";
    // A difference of 6 rows is the least that leaves one track cell.
    if (y2 - y1 < 6 || x2 != x + 2 || x < 1 || x > 78 || y1 < 1) ArgumentError(title, "Co-ordinates invalid");
    if (max < 1) ArgumentError(title, "Max < 1");
    const ToolkitState& s = TS;

    // Hanging from a box edge or separator, the bar branches off it.
    const int under = SysCharAt(y1, x2, 0);
    // The character must be read before the first Put overwrites that corner.
    const bool onEdge =
        under == static_cast<unsigned char>(s.RightSide) || under == static_cast<unsigned char>(s.RightTee);
    Put(y1, x, Cells(s.TopTee, s.TopLine, onEdge ? s.RightTee : s.TopRight));
    Put(y1 + 1, x, pos > 1 ? Cells(s.MidSide, kArrowUp, s.RightSide) : Cells(s.LeftSide, ' ', s.RightSide));
    Put(y1 + 2, x, Cells(s.LeftTee, s.MidLine, s.RightTee));
    for (int row = y1 + 3; row <= y2 - 3; ++row) Put(row, x, Cells(s.MidSide, kTrack, s.RightSide));
    // Frame and arrow rows take three rows at either end: rows 1 to 10 leave rows 4 to 7, so 4
    // cells.
    const int cells = y2 - y1 - 5;
    Put(y1 + 2 + ThumbCell(cells, pos, max), x, Cells(s.MidSide, kThumb, s.RightSide));
    Put(y2 - 2, x, Cells(s.LeftTee, s.MidLine, s.RightTee));
    Put(y2 - 1, x, Cells(s.MidSide, pos < max ? kArrowDown : ' ', s.RightSide));
    Put(y2, x, Cells(s.BottomTee, s.BottomLine, s.BottomRight));
}

void DrawHScrollBar(int x1, int y, int x2, int y2, int pos, int max) {
    const std::string title = "DrawHScrollBar";
    const ToolkitState& s = TS;
    if (y2 != y + 2 || x2 - x1 < 6 || x2 > s.ScreenXMax || x1 < 1 || y < 1)
        ArgumentError(title, "Co-ordinates invalid");
    if (max < 1) ArgumentError(title, "Max < 1");

    // As in the vertical bar, three columns at either end are taken. Each printed row is n + 6
    // characters long and so fills x1 to x2 exactly.
    const int cells = x2 - x1 - 5;
    const auto n = static_cast<std::string::size_type>(cells);
    Put(y, x1,
        Cells(s.LeftTee, s.MidLine, s.TopTee) + std::string(n, s.MidLine) +
            Cells(s.TopTee, s.MidLine, s.Cross));
    Put(y + 1, x1,
        Cells(s.LeftSide, pos > 1 ? kArrowLeft : ' ', s.RightSide) + std::string(n, kTrack) +
            Cells(s.LeftSide, pos < max ? kArrowRight : ' ', s.RightSide));
    // Cell 1 is column x1 + 3, the first after the left arrow part.
    Put(y + 1, x1 + 2 + ThumbCell(cells, pos, max), std::string(1, kThumb));
    Put(y2, x1,
        Cells(s.BottomLeft, s.BottomLine, s.BottomTee) + std::string(n, s.BottomLine) +
            Cells(s.BottomTee, s.BottomLine, s.BottomTee));
}

}  // namespace cua
