// The lasting special modes: set-up, the per-fall-step actions and the end.
#pragma once

#include <string>

namespace torveld3 {

// ActiveSpecial when no special is in force; otherwise it holds the code of
// the item that started it.
inline constexpr int kNoSpecial = 0;

// The values of HomingMode while the homing block is in the well: it pulls
// the falling piece towards its column, or pushes it away.
inline constexpr int kHomingTowards = 1;
inline constexpr int kHomingAway = 2;

void StartSpecial(int code, int x, int y);
void EndSpecial();
// Ahead of the piece's fall step (turning arrow, homing block, two-way arrow);
// runs even if the piece lands.
void SpecialTickBefore();
// After a successful fall step (wanderer, snake, shooter).
void SpecialTickAfter();

// Percentage of the painted cells that no longer show the paint (the paint brush).
int PaintEfficiency(int stillPainted, int painted);
// The panel's text at the end of the paint brush.
std::string EfficiencyText(int efficiency, int bonus);

}  // namespace torveld3
