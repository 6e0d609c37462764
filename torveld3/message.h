// The framed panel of tiles over the well: pause, sound, game over, the exit
// question and the efficiency report. What it covers is rebuilt from the
// well's own data, never saved.
#pragma once

#include <string>
#include <vector>

namespace torveld3 {

// Lays out up to nine "|"-separated lines in a frame centred over the well.
// waitForKey 1: waits for a key and hands it back in `text` (the message is
// lost). restore 1: redraws the covered cells from PlayField and Background.
void ShowMessage(std::string& text, int waitForKey, int restore);

// The panel's frame: kPanelFrame on the border, kBlank inside.
void DrawBox(int x1, int y1, int x2, int y2);
// Every cell of the rectangle from PlayField, or its Background item.
void RedrawRegion(int x1, int y1, int x2, int y2);

// The lines a message shows: at most nine, without "|", each at most 18
// characters.
std::vector<std::string> MessageLines(const std::string& text);

// Polls the keyboard until a key arrives and returns it.
std::string WaitForKey();

}  // namespace torveld3
