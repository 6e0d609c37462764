#include "torveld3/bonus.h"

namespace torveld3 {

int DrawBonus() { return 0; }
void PlaceBonus() {}
void PositionBonus() {}
void RemoveBonus() {}
void ChangeBonus() {}
void SetBonusTimed() {}
void RandomEvent() {}

}  // namespace torveld3
