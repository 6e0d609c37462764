// Scroll bars drawn with the current box characters, three cells thick, so
// that their ends join the frame of the box they stand in.
#pragma once

namespace cua {

// A vertical bar in columns x .. x2 (= x + 2), rows y1 .. y2; the thumb shows
// pos out of max. Colours are whatever the caller selected.
void DrawVScrollBar(int x, int y1, int x2, int y2, int pos, int max);

// A horizontal bar in rows y .. y2 (= y + 2), columns x1 .. x2.
void DrawHScrollBar(int x1, int y, int x2, int y2, int pos, int max);

// The track cell (1 .. cells) on which the thumb of pos out of max sits; the
// first and last positions always land on the ends of the track.
int ThumbCell(int cells, int pos, int max);

// A click on track cell `cell` of a track of `cells`: the position of
// 1..count it stands for; the track's ends are the first and the last.
int TrackPosition(int cell, int cells, int count);

}  // namespace cua
