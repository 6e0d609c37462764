// The lasting special modes: set-up, the per-fall-step actions and the end.
#pragma once

#include <string>

namespace torveld3 {

// ActiveSpecial when no special is in force; otherwise it holds the code of
// the item that started it.
inline constexpr int kNoSpecial = 0;

void StartSpecial(int code, int x, int y);
void EndSpecial();
// Ahead of the piece's fall step (51, 61, 34); runs even if the piece lands.
void SpecialTickBefore();
// After a successful fall step (58, 101, 118).
void SpecialTickAfter();

// Percentage of the painted cells that no longer show the paint (special 59).
int PaintEfficiency(int still_painted, int painted);
// The panel's text at the end of special 59.
std::string EfficiencyText(int efficiency, int bonus);

}  // namespace torveld3
