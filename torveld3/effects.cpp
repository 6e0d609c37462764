#include "torveld3/effects.h"

namespace torveld3 {

void TriggerItem(int, int) {}
void ColourRuns() {}
void TriggerBonus() {}
void FireGun() {}
void SettleAll() {}
void SettleColumn(int) {}
void FloodFillBlocks(int, int, int, int, int, int, int) {}
void FloodFillEmpty(int, int, int, int, int, int, int) {}
void FillArea(int, int, int, int, int) {}
void RedrawCell(int, int) {}

}  // namespace torveld3
