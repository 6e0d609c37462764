// The bonus item: its draw pile, placement, changes and the 4-second event.
#pragma once

namespace torveld3 {

// Draws a card from the bonus pile (BonusTable), not on the screen: the code
// of a bonus item to place.
int DrawBonus();
void PlaceBonus();
void PositionBonus();
void RemoveBonus();
void ChangeBonus();
void SetBonusTimed();
void RandomEvent();

}  // namespace torveld3
