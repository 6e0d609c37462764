// The bonus item: its draw pile, placement, changes and the 4-second event.
#pragma once

namespace torveld3 {

int DrawBonus();
void PlaceBonus();
void PositionBonus();
void RemoveBonus();
void ChangeBonus();
void SetBonusTimed();
void RandomEvent();

}  // namespace torveld3
